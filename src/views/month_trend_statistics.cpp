// The month trend view run through a sink that keeps the deviations, then the trend statistics.
#include "views/month_trend_statistics.h"

#include <stdexcept>

#include "analysis/float_arithmetic.h"

namespace fof2 {

// Each run gets its own recorder. BuildMonthTrend draws into it, and the recorder copies the
// deviation points and warnings while handing every call on to the next sink, if there is one.
// StatisticsOfRun reads those copies, so it must come after the whole view has been drawn. A run
// that ends in a caught error still yields a row, which lets the table go on to the next month.
// The next sink is held as a plain pointer and must outlive the recorder.
DeviationRecorder::DeviationRecorder(ChartSink* next) : next_(next) {}

void DeviationRecorder::ClearSeries(Chart chart, int series) {
  // Dropping the points here keeps a second drawing through the same recorder from mixing with the
  // first. Warnings are not dropped and add up over the recorder's life.
  if (IsDeviations(chart, series)) points_.clear();
  if (next_) next_->ClearSeries(chart, series);
}

void DeviationRecorder::AddPoint(Chart chart, int series, double x, double y,
                                 std::string_view label, Colour colour) {
  if (IsDeviations(chart, series)) points_.push_back({x, y});
  if (next_) next_->AddPoint(chart, series, x, y, label, colour);
}

void DeviationRecorder::SetTitle(Chart chart, std::string_view text) {
  if (next_) next_->SetTitle(chart, text);
}

void DeviationRecorder::AppendLog(std::string_view line) {
  if (next_) next_->AppendLog(line);
}

void DeviationRecorder::Warn(std::string_view message) {
  warnings_.emplace_back(message);
  if (next_) next_->Warn(message);
}

MonthTrendStatistics StatisticsOfRun(const MonthTrendSelection& selection,
                                     const MonthTrendResult& result,
                                     const DeviationRecorder& recorder) {
  MonthTrendStatistics row;
  // The selection counts months from 0 and the row from 1: index 0 gives 1, index 11 gives 12.
  row.month = selection.monthIndex + 1;
  row.regression = selection.regression;
  row.warnings = recorder.warnings();
  row.titleSlope = result.titleSlope;
  row.statistics = ComputeTrendStatistics(recorder.points());
  return row;
}

MonthTrendStatistics ComputeMonthTrendStatistics(const std::string& directory,
                                                 const RegressionTable& neTable,
                                                 const RegressionTable& f2Table,
                                                 const MonthTrendSelection& selection) {
  DeviationRecorder recorder;
  std::string error;
  try {
    // The recorder is passed by reference and its points are read only in the body of
    // StatisticsOfRun, after BuildMonthTrend has returned, so the order in which the arguments are
    // evaluated does not matter.
    return StatisticsOfRun(
        selection, BuildMonthTrend(recorder, directory, neTable, f2Table, selection), recorder);
  } catch (const FloatError& e) {
    error = e.what();
  } catch (const std::runtime_error& e) {
    // std::invalid_argument is a logic_error, so neither handler takes it: a refused selection
    // leaves this function and also ends a table in progress.
    error = e.what();
  }
  // Points recorded before the error are not used; titleSlope and statistics keep their defaults.
  MonthTrendStatistics row;
  row.month = selection.monthIndex + 1;
  row.regression = selection.regression;
  row.error = error;
  row.warnings = recorder.warnings();
  return row;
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
