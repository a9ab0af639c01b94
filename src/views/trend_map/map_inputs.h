// What the trend map is computed from, in memory: the hourly medians of the study folder and
// the monthly values of its indices; and the points of one cell drawn from them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/solar_regression.h"
#include "data/hourly_medians_file.h"
#include "data/year_span.h"
#include "views/trend_map/map_periods.h"

namespace fof2 {

// One index's value for each month (the mean of its daily values, or missing), NaN where missing.
class MonthlySeries {
 public:
  explicit MonthlySeries(std::string name = {}) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  double At(int year, int month) const;  // NaN outside what was set
  void Set(int year, int month, double value);

 private:
  std::string name_;
  int firstYear_ = 0;
  std::vector<double> values_;  // twelve a year from January of firstYear_
};

// The hourly medians by year, month and hour; those over fewer than `minCount` days count as
// missing.
class MedianGrid {
 public:
  MedianGrid(std::span<const HourlyMedian> rows, int minCount);
  double At(int year, int month, int hour) const;  // MHz; NaN where missing
  bool empty() const { return values_.empty(); }
  // The years of the rows, whatever their counts; only when not empty.
  YearSpan years() const { return {firstYear_, lastYear_}; }

 private:
  int firstYear_ = 0;
  int lastYear_ = 0;
  std::vector<double> values_;  // 12 × 24 a year from firstYear_
};

// The name of the index the Ap model takes as its second regressor.
inline constexpr std::string_view ApIndexName = "ap";

struct TrendMapInputs {
  MedianGrid medians;
  std::vector<MonthlySeries> indices;  // the Ap among them under ApIndexName
  // The index of that name; nullptr when there is none.
  const MonthlySeries* Index(std::string_view name) const;
};

// The points of one cell, one per year of `years` that has them. For a month: the median of that
// month and hour with the month's index value (and Ap when `ap` is given). For a season or the
// year: the means of its months' medians and of their index values (and Ap), in a year where every
// one of its months has them all.
std::vector<RegressionPoint> CellPoints(const MedianGrid& medians, const MonthlySeries& proxy,
                                        const MonthlySeries* ap, const MapPeriod& period, int hour,
                                        YearSpan years);

}  // namespace fof2
