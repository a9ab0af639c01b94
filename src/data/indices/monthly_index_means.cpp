// Monthly means of the daily index table.
#include "data/indices/monthly_index_means.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "data/indices/averaged_flux.h"
#include "data/indices/exact_mean.h"
#include "data/indices/index_date.h"
#include "data/indices/index_names.h"

namespace fof2 {

namespace {

// The month's place counted from year 0.
int MonthKey(int dayNumber) {
  const IndexDate date = DateOfDay(dayNumber);
  return date.year * 12 + date.month - 1;
}

// The 32-bit F10.7obs of a shortest decimal text, as the index reader's "%f" converts it; -1 (no
// value) beyond the float range.
float FluxOf(const std::string& text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return -1;
  return value;
}

template <typename Values, typename Add>
MonthlyIndexSeries Means(std::string name, const Values& values, int firstKey, int monthCount,
                         int minimumDays, Add add) {
  MonthlyIndexSeries series{std::move(name),
                            std::vector<MonthIndexValue>(static_cast<std::size_t>(monthCount))};
  std::vector<ExactMean> sums(static_cast<std::size_t>(monthCount));
  for (const auto& [day, value] : values) {
    add(sums[static_cast<std::size_t>(MonthKey(day) - firstKey)], value);
  }
  for (std::size_t i = 0; i < sums.size(); ++i) {
    series.months[i].days = sums[i].Count();
    if (sums[i].Count() > 0 && sums[i].Count() >= minimumDays)
      series.months[i].mean = sums[i].Mean();
  }
  return series;
}

}  // namespace

const MonthlyIndexSeries* MonthlyIndexMeans::Find(std::string_view name) const {
  const auto at = std::find_if(indexes.begin(), indexes.end(),
                               [&](const MonthlyIndexSeries& s) { return s.name == name; });
  return at == indexes.end() ? nullptr : &*at;
}

MonthIndexValue MonthlyIndexMeans::At(std::string_view name, int year, int month) const {
  const MonthlyIndexSeries* series = Find(name);
  const int i = year * 12 + month - 1 - (firstYear * 12 + firstMonth - 1);
  if (!series || month < 1 || month > 12 || i < 0 || i >= monthCount) return {};
  return series->months[static_cast<std::size_t>(i)];
}

std::vector<std::pair<int, float>> DailyAveragedFlux(const IndexValues& observed) {
  std::vector<std::pair<int, float>> result;
  if (observed.empty()) return result;
  const int first = observed.begin()->first;
  const int last = observed.rbegin()->first;
  // The run of days with the margins on either side; a day without a value is -1.
  std::vector<float> flux(static_cast<std::size_t>(last - first + 1 + 2 * AveragedFluxMargin),
                          -1.0f);
  for (const auto& [day, text] : observed) {
    flux[static_cast<std::size_t>(day - first + AveragedFluxMargin)] = FluxOf(text);
  }
  const std::vector<std::optional<float>> averaged = AveragedFlux(flux);
  for (std::size_t i = 0; i < averaged.size(); ++i) {
    if (averaged[i]) result.emplace_back(first + static_cast<int>(i), *averaged[i]);
  }
  return result;
}

MonthlyIndexMeans ComputeMonthlyIndexMeans(const IndexTable& table, int minimumDays) {
  MonthlyIndexMeans means;
  int firstKey = std::numeric_limits<int>::max();
  int lastKey = std::numeric_limits<int>::min();
  for (const IndexColumn& column : table.columns) {
    if (column.values.empty()) continue;
    firstKey = std::min(firstKey, MonthKey(column.values.begin()->first));
    lastKey = std::max(lastKey, MonthKey(column.values.rbegin()->first));
  }
  if (firstKey > lastKey) return means;
  means.firstYear = firstKey / 12;
  means.firstMonth = firstKey % 12 + 1;
  means.monthCount = lastKey - firstKey + 1;

  for (const IndexColumn& column : table.columns) {
    means.indexes.push_back(
        Means(column.name, column.values, firstKey, means.monthCount, minimumDays,
              [](ExactMean& sum, const std::string& value) { sum.AddDecimal(value); }));
    if (column.name == "f107obs") {
      // The days of F10.7P lie among those of F10.7obs, so inside the span.
      means.indexes.push_back(Means(std::string(AveragedFluxName), DailyAveragedFlux(column.values),
                                    firstKey, means.monthCount, minimumDays,
                                    [](ExactMean& sum, float value) { sum.AddFloat(value); }));
    }
  }
  return means;
}

}  // namespace fof2
