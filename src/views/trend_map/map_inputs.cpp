// The inputs in dense arrays, and the points of a cell.
#include "views/trend_map/map_inputs.h"

#include <algorithm>
#include <cmath>

#include "analysis/trend_statistics.h"

namespace fof2 {

namespace {

constexpr int Hours = 24;

}  // namespace

double MonthlySeries::At(int year, int month) const {
  const long long place = (static_cast<long long>(year) - firstYear_) * 12 + (month - 1);
  if (values_.empty() || place < 0 || place >= static_cast<long long>(values_.size())) {
    return NotAvailable;
  }
  return values_[static_cast<std::size_t>(place)];
}

void MonthlySeries::Set(int year, int month, double value) {
  if (values_.empty()) firstYear_ = year;
  if (year < firstYear_) {
    values_.insert(values_.begin(), static_cast<std::size_t>(firstYear_ - year) * 12, NotAvailable);
    firstYear_ = year;
  }
  const auto place = static_cast<std::size_t>(year - firstYear_) * 12 + (month - 1);
  if (place >= values_.size()) values_.resize((place / 12 + 1) * 12, NotAvailable);
  values_[place] = value;
}

MedianGrid::MedianGrid(std::span<const HourlyMedian> rows, int minCount) {
  if (rows.empty()) return;
  const auto [low, high] = std::minmax_element(
      rows.begin(), rows.end(),
      [](const HourlyMedian& a, const HourlyMedian& b) { return a.year < b.year; });
  firstYear_ = low->year;
  lastYear_ = high->year;
  values_.assign(static_cast<std::size_t>(lastYear_ - firstYear_ + 1) * 12 * Hours, NotAvailable);
  for (const HourlyMedian& row : rows) {
    if (row.count < minCount) continue;
    values_[(static_cast<std::size_t>(row.year - firstYear_) * 12 + (row.month - 1)) * Hours +
            row.hour] = row.medianMhz;
  }
}

double MedianGrid::At(int year, int month, int hour) const {
  if (values_.empty() || year < firstYear_ || year > lastYear_) return NotAvailable;
  return values_[(static_cast<std::size_t>(year - firstYear_) * 12 + (month - 1)) * Hours + hour];
}

const MonthlySeries* TrendMapInputs::Index(std::string_view name) const {
  for (const MonthlySeries& series : indices) {
    if (series.name() == name) return &series;
  }
  return nullptr;
}

std::vector<RegressionPoint> CellPoints(const MedianGrid& medians, const MonthlySeries& proxy,
                                        const MonthlySeries* ap, const MapPeriod& period, int hour,
                                        YearSpan years) {
  std::vector<RegressionPoint> points;
  const auto count = static_cast<double>(period.months.size());
  for (int year = years.first; year <= years.last; ++year) {
    // Sums in the period's month order, then one division: a month's value stays as it is.
    double fof2 = 0;
    double index = 0;
    double apSum = 0;
    bool complete = true;
    for (const PeriodMonth& m : period.months) {
      const int y = year + m.yearOffset;
      const double median = medians.At(y, m.month, hour);
      const double value = proxy.At(y, m.month);
      const double apValue = ap != nullptr ? ap->At(y, m.month) : 0.0;
      if (std::isnan(median) || std::isnan(value) || std::isnan(apValue)) {
        complete = false;
        break;
      }
      fof2 += median;
      index += value;
      apSum += apValue;
    }
    if (!complete) continue;
    points.push_back({static_cast<double>(year), fof2 / count, index / count,
                      ap != nullptr ? apSum / count : NotAvailable});
  }
  return points;
}

}  // namespace fof2
