// trend: the month trend view of one month, from the data folder's study and tables.
#include "cli/batch_context.h"
#include "cli/command_functions.h"
#include "views/month_trend.h"

namespace fof2 {

void DrawTrendView(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex) {
  const OpenedStudy opened = OpenStudyOf(invocation);
  MonthTrendSelection selection = invocation.trend;
  selection.study = opened.study;
  if (nameIndex) nameIndex(selection.study.index);
  if (selection.regression == Regression::Ne) WarnOfNeTable(sink, opened);
  const StartupTables& tables = opened.tables;
  DrawMonthTrend(ComputeMonthTrend(DataDirectory, tables.NeTable, tables.F2Table, selection), sink);
}

SeriesContext TrendViewSeries(const Invocation& invocation) {
  return SeriesContextOf(invocation.trend.regression);
}

}  // namespace fof2
