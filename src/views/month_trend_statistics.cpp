// The trend statistics of the month trend view's computed deviations.
#include "views/month_trend_statistics.h"

namespace fof2 {

MonthTrendStatistics StatisticsOf(const MonthTrend& trend) {
  MonthTrendStatistics row;
  row.month = trend.selection.monthIndex + 1;
  row.regression = trend.selection.regression;
  row.warnings = trend.warnings;
  if (!trend.leftOutWarning.empty()) row.warnings.push_back(trend.leftOutWarning);
  // The deviations and their line are all the statistics read: an error after them (the
  // smoothing's, the scatter's) leaves the row whole.
  if (!trend.line) {
    row.error = trend.errorMessage;
    return row;
  }
  row.titleSlope = trend.line->titleSlope;
  row.statistics = ComputeTrendStatistics(trend.DeviationPoints());
  return row;
}

MonthTrendStatistics ComputeMonthTrendStatistics(const std::string& directory,
                                                 const RegressionTable& neTable,
                                                 const RegressionTable& f2Table,
                                                 const MonthTrendSelection& selection) {
  return StatisticsOf(
      ComputeMonthTrend(directory, neTable, f2Table, selection, MonthTrendScope::Deviations));
}

std::vector<MonthTrendStatistics> ComputeTrendStatisticsTable(
    const std::string& directory, const RegressionTable& neTable, const RegressionTable& f2Table,
    std::span<const int> monthIndexes, std::span<const Regression> regressions,
    const MonthTrendSelection& view) {
  std::vector<MonthTrendStatistics> rows;
  for (const int monthIndex : monthIndexes) {
    for (const Regression regression : regressions) {
      // A fresh copy for each pair carries over the other choices of the view.
      MonthTrendSelection selection = view;
      selection.monthIndex = monthIndex;
      selection.regression = regression;
      rows.push_back(ComputeMonthTrendStatistics(directory, neTable, f2Table, selection));
    }
  }
  return rows;
}

}  // namespace fof2
