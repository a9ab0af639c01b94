// trend: the month trend view of one month, from the data folder's study and tables.
#include "cli/batch_context.h"
#include "cli/command_functions.h"
#include "views/month_trend.h"

namespace fof2 {

MonthTrend DrawTrendValue(const Invocation& invocation, ChartSink& sink,
                          const NameIndex& nameIndex) {
  const OpenedStudy opened = OpenStudyOf(invocation);
  MonthTrendSelection selection = invocation.trend;
  selection.study = opened.study;
  selection.spanGiven = opened.spanGiven;
  if (nameIndex) nameIndex(selection.study.index);
  if (selection.regression == Regression::Ne) WarnOfNeTable(sink, opened);
  WarnOfStaleTable(sink, opened, selection.regression, {&selection.monthIndex, 1});
  const StartupTables& tables = opened.tables;
  MonthTrend trend = ComputeMonthTrend(DataDirectory, tables.NeTable, tables.F2Table, selection);
  DrawMonthTrend(trend, sink);
  return trend;
}

void DrawTrendView(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex) {
  DrawTrendValue(invocation, sink, nameIndex);
}

SeriesContext TrendViewSeries(const Invocation& invocation) {
  return SeriesContextOf(invocation.trend.regression);
}

}  // namespace fof2
