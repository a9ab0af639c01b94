// The month trend view run into a sink that keeps the deviations, then the trend statistics.
#include "views/month_trend_statistics.h"

#include <stdexcept>

#include "analysis/float_arithmetic.h"

namespace fof2 {

namespace {

// Keeps the points of Chart3 series 0 as they are issued; everything else is dropped.
class DeviationSink : public ChartSink {
 public:
  void ClearSeries(Chart chart, int series) override {
    if (IsDeviations(chart, series)) points.clear();
  }
  void AddPoint(Chart chart, int series, double x, double y, std::string_view, Colour) override {
    if (IsDeviations(chart, series)) points.push_back({x, y});
  }
  void SetTitle(Chart, std::string_view) override {}
  void AppendLog(std::string_view) override {}
  void Warn(std::string_view message) override { warnings.emplace_back(message); }

  std::vector<TrendPoint> points;
  std::vector<std::string> warnings;

 private:
  static bool IsDeviations(Chart chart, int series) {
    return chart == Chart::Chart3 && series == 0;
  }
};

}  // namespace

MonthTrendStatistics ComputeMonthTrendStatistics(const std::string& directory,
                                                 const RegressionTable& neTable,
                                                 const RegressionTable& f2Table,
                                                 const MonthTrendSelection& selection) {
  MonthTrendStatistics row;
  row.month = selection.monthIndex + 1;
  row.regression = selection.regression;
  DeviationSink sink;
  MonthTrendResult result{};
  try {
    result = BuildMonthTrend(sink, directory, neTable, f2Table, selection);
  } catch (const FloatError& e) {
    row.error = e.what();
  } catch (const std::runtime_error& e) {
    row.error = e.what();
  }
  row.warnings = std::move(sink.warnings);
  if (!row.error.empty()) return row;
  row.titleSlope = result.titleSlope;
  row.statistics = ComputeTrendStatistics(sink.points);
  return row;
}

std::vector<MonthTrendStatistics> ComputeTrendStatisticsTable(
    const std::string& directory, const RegressionTable& neTable, const RegressionTable& f2Table,
    std::span<const int> monthIndexes, std::span<const Regression> regressions,
    const MonthTrendSelection& view) {
  std::vector<MonthTrendStatistics> rows;
  for (const int monthIndex : monthIndexes) {
    for (const Regression regression : regressions) {
      MonthTrendSelection selection = view;
      selection.monthIndex = monthIndex;
      selection.regression = regression;
      rows.push_back(ComputeMonthTrendStatistics(directory, neTable, f2Table, selection));
    }
  }
  return rows;
}

}  // namespace fof2
