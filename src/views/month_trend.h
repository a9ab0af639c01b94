// The month trend view: observed and modelled fof2 by year, the deviations with their straight
// line and harmonic smoothing, and the scatter against F10.7 with the month's regression line.
#pragma once

#include <span>
#include <string>

#include "analysis/harmonic_smoothing.h"
#include "data/median_file.h"
#include "data/regression_table.h"
#include "data/study_config.h"
#include "views/chart_sink.h"
#include "views/series_table.h"

namespace fof2 {

// The share of a window's years that must hold a value for the window to enter the smoothing:
// every accepted window of 3 or more years then holds at least 3 values.
inline constexpr float MonthTrendMinimumCoverage = 0.75f;

// Which regression models fof2: the fof2 table (f2Table) or the Ne table (neTable, Ne in cm-3).
enum class Regression { Fof2, Ne };

// What the view draws with that regression, which names its series.
SeriesContext SeriesContextOf(Regression regression);

struct MonthTrendSelection {
  int monthIndex = 0;  // 0 = January
  Regression regression = Regression::Fof2;
  int trendOrder = DefaultTrendOrder;  // the smoothing takes 0 to the span's years
  Study study{};  // the line's end points, the smoothing's slots, the scatter's index
};

// What a run that reached its end computed besides the chart operations.
struct MonthTrendResult {
  double titleSlope;  // kHz per year: the value the Chart3 title formats with "%5.2f"
};

// The whole run: clears the trend charts, reads the month's median file from `directory` and
// draws. A FloatError or FileError ends it with the operations issued so far. A month index
// outside 0 to 11 or a trend order outside 0 to the number of the study's years throws
// std::invalid_argument before any operation.
MonthTrendResult BuildMonthTrend(ChartSink& sink, const std::string& directory,
                                 const RegressionTable& neTable, const RegressionTable& f2Table,
                                 const MonthTrendSelection& selection);

// The drawing after the clear and the read, on records already read.
MonthTrendResult DrawMonthTrend(ChartSink& sink, std::span<const MedianRecord> records,
                                const RegressionTable& neTable, const RegressionTable& f2Table,
                                const MonthTrendSelection& selection);

}  // namespace fof2
