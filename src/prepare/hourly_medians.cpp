// Sorting each cell's exact values and taking the middle ones.
#include "prepare/hourly_medians.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>

namespace fof2 {

namespace {

ScaledDecimal MedianOfSorted(const ScaledDecimal* first, std::size_t count) {
  const std::size_t middle = count / 2;
  return count % 2 == 1 ? first[middle] : MeanOfTwo(first[middle - 1], first[middle]);
}

}  // namespace

MedianAndQuartiles MedianAndQuartilesOf(std::vector<ScaledDecimal> values) {
  // Values of one source share their decimals: compared as whole numbers then.
  std::sort(values.begin(), values.end(), [](const ScaledDecimal& a, const ScaledDecimal& b) {
    return a.decimals == b.decimals ? a.units < b.units : Compare(a, b) < 0;
  });
  const std::size_t n = values.size();
  MedianAndQuartiles result;
  result.median = MedianOfSorted(values.data(), n);
  if (n == 1) {
    result.lowerQuartile = result.upperQuartile = values.front();
    return result;
  }
  const std::size_t half = n / 2;  // the middle value of an odd count is in neither half
  result.lowerQuartile = MedianOfSorted(values.data(), half);
  result.upperQuartile = MedianOfSorted(values.data() + (n - half), half);
  return result;
}

std::vector<HourCell> HourlyMedians(const HourTable& table) {
  std::vector<HourCell> result;
  if (table.days().empty()) return result;
  // One list per month and hour of the table's span, indexed directly: a map looked up for each
  // of millions of values took most of the time.
  // The days with values, not the days the rows cover: a window reaches into the day beyond.
  std::int64_t firstDay = INT64_MAX, lastDay = INT64_MIN;
  for (const auto& [day, hours] : table.days()) {
    firstDay = std::min(firstDay, day);
    lastDay = std::max(lastDay, day);
  }
  const CivilDate first = CivilFromDays(firstDay);
  const CivilDate last = CivilFromDays(lastDay);
  const auto monthIndex = [&](const CivilDate& date) {
    return static_cast<std::size_t>((date.year - first.year) * 12 + (date.month - first.month));
  };
  std::vector<std::vector<ScaledDecimal>> cells((monthIndex(last) + 1) * HoursPerDay);
  for (const auto& [day, hours] : table.days()) {
    const std::size_t month = monthIndex(CivilFromDays(day)) * HoursPerDay;
    for (std::size_t hour = 0; hour < HoursPerDay; ++hour) {
      const HourCandidate& chosen = hours.hours[hour];
      if (chosen.present) cells[month + hour].push_back(chosen.value());
    }
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].empty()) continue;
    HourCell cell;
    const int months = first.month - 1 + static_cast<int>(i / HoursPerDay);
    cell.year = first.year + months / 12;
    cell.month = months % 12 + 1;
    cell.hour = static_cast<int>(i % HoursPerDay);
    cell.count = static_cast<int>(cells[i].size());
    cell.statistics = MedianAndQuartilesOf(std::move(cells[i]));
    result.push_back(cell);
  }
  return result;
}

std::string HourlyMediansCsv(const std::vector<HourCell>& cells) {
  std::string text = std::string(HourlyMediansHeader) + "\n";
  for (const HourCell& cell : cells) {
    text += std::to_string(cell.year) + ',' + std::to_string(cell.month) + ',' +
            std::to_string(cell.hour) + ',' + ShortestText(cell.statistics.median) + ',' +
            std::to_string(cell.count) + ',' + ShortestText(cell.statistics.lowerQuartile) + ',' +
            ShortestText(cell.statistics.upperQuartile) + '\n';
  }
  return text;
}

PublishedComparison ComparePublished(const std::vector<PublishedMedian>& published,
                                     const std::vector<HourCell>& cells, Micros utcOffset) {
  std::map<std::tuple<int, int, int>, const HourCell*> ours;
  for (const HourCell& cell : cells) ours[{cell.year, cell.month, cell.hour}] = &cell;
  PublishedComparison comparison;
  for (const PublishedMedian& median : published) {
    if (median.sourceOffset != utcOffset) {
      if (median.hour == 0) {
        if (comparison.recordsInOtherTime++ == 0) comparison.otherOffset = median.sourceOffset;
      }
      continue;
    }
    if (!median.median) continue;
    ++comparison.compared;
    const auto found = ours.find({median.year, median.month, median.hour});
    const HourCell* cell = found == ours.end() ? nullptr : found->second;
    if (cell != nullptr && Compare(cell->statistics.median, *median.median) == 0) {
      ++comparison.equal;
    } else {
      comparison.differences.push_back({median, cell});
    }
  }
  return comparison;
}

std::string ComparisonCsv(const PublishedComparison& comparison) {
  std::string text = std::string(ComparisonHeader) + "\n";
  for (const PublishedDifference& d : comparison.differences) {
    text += std::to_string(d.published.year) + ',' + std::to_string(d.published.month) + ',' +
            std::to_string(d.published.hour) + ',' + ShortestText(*d.published.median) + ',' +
            std::to_string(d.published.count) + ',';
    if (d.ours != nullptr) {
      text += ShortestText(d.ours->statistics.median) + ',' + std::to_string(d.ours->count);
    } else {
      text += ',';
    }
    text += '\n';
  }
  return text;
}

}  // namespace fof2
