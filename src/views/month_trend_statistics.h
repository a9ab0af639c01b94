// The trend statistics of the month trend view: of the deviations it shows on Chart3 series 0 and
// the slope of its title, for each month and regression.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "analysis/trend_statistics.h"
#include "data/regression_table.h"
#include "views/month_trend.h"

namespace fof2 {

struct MonthTrendStatistics {
  int month = 1;  // 1 (January) to 12
  Regression regression = Regression::Fof2;
  // The message of the error that ended the month's view; with one, nothing else is available.
  std::string error;
  // What the view warned of (a file read only in part): the statistics stand, on what was read.
  std::vector<std::string> warnings;
  double titleSlope = NotAvailable;  // kHz per year, the value the Chart3 title formats
  TrendStatistics statistics;        // x the year, y the deviation in kHz
};

// The row of a computed month trend: its deviations (Chart3 series 0) and title slope, or the
// error that ended them; its warnings either way. The smoothing has no part in it.
MonthTrendStatistics StatisticsOf(const MonthTrend& trend);

// Computes the deviations and line of `selection` from `directory` (no smoothing, so any trend
// order) and their statistics. A FloatError or a FileError (any runtime error) that ends them is
// kept in `error`; a month index outside 0 to 11 throws std::invalid_argument.
MonthTrendStatistics ComputeMonthTrendStatistics(const std::string& directory,
                                                 const RegressionTable& neTable,
                                                 const RegressionTable& f2Table,
                                                 const MonthTrendSelection& selection);

// One row per month index of `monthIndexes` and, within a month, per regression of
// `regressions`, in that order, each in the study of `view`; a month that
// fails does not stop the others.
std::vector<MonthTrendStatistics> ComputeTrendStatisticsTable(
    const std::string& directory, const RegressionTable& neTable, const RegressionTable& f2Table,
    std::span<const int> monthIndexes, std::span<const Regression> regressions,
    const MonthTrendSelection& view);

}  // namespace fof2
