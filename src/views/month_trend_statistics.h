// The trend statistics of the month trend view: the deviations it hands to Chart3 series 0 and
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

// Passes every operation on to `next` (when given) and keeps the points of Chart3 series 0 as
// the chart holds them after the run, and the warnings.
class DeviationRecorder : public ChartSink {
 public:
  explicit DeviationRecorder(ChartSink* next = nullptr);
  void ClearSeries(Chart chart, int series) override;
  void AddPoint(Chart chart, int series, double x, double y, std::string_view label,
                Colour colour) override;
  void SetTitle(Chart chart, std::string_view text) override;
  void AppendLog(std::string_view line) override;
  void Warn(std::string_view message) override;

  // In the order added; the statistics put them in year order.
  const std::vector<TrendPoint>& points() const { return points_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  static bool IsDeviations(Chart chart, int series) {
    return chart == Chart::Chart3 && series == 0;
  }
  ChartSink* next_;
  std::vector<TrendPoint> points_;
  std::vector<std::string> warnings_;
};

// The row of a month trend view of `selection` that ran to its end through `recorder`.
MonthTrendStatistics StatisticsOfRun(const MonthTrendSelection& selection,
                                     const MonthTrendResult& result,
                                     const DeviationRecorder& recorder);

// Runs the month trend view of `selection` and computes the statistics of the points it adds
// to Chart3 series 0. A FloatError or a FileError (any runtime error) that ends the view is
// kept in `error`; a selection the view refuses throws std::invalid_argument.
MonthTrendStatistics ComputeMonthTrendStatistics(const std::string& directory,
                                                 const RegressionTable& neTable,
                                                 const RegressionTable& f2Table,
                                                 const MonthTrendSelection& selection);

// One row per month index of `monthIndexes` and, within a month, per regression of
// `regressions`, in that order, each with the trend order and study of `view`; a month that
// fails does not stop the others.
std::vector<MonthTrendStatistics> ComputeTrendStatisticsTable(
    const std::string& directory, const RegressionTable& neTable, const RegressionTable& f2Table,
    std::span<const int> monthIndexes, std::span<const Regression> regressions,
    const MonthTrendSelection& view);

}  // namespace fof2
