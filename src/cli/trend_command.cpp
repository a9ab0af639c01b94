// trend: the month trend view of one month, from the data folder's study and tables.
#include "cli/batch_context.h"
#include "cli/command_functions.h"
#include "views/month_trend.h"

namespace fof2 {

void DrawTrendView(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex) {
  MonthTrendSelection selection = invocation.trend;
  selection.study = StudyOf(invocation);
  if (nameIndex) nameIndex(selection.study.index);
  const StartupTables tables = LoadTables();
  if (selection.regression == Regression::Ne) WarnOfNeTable(sink, selection.study);
  BuildMonthTrend(sink, DataDirectory, tables.NeTable, tables.F2Table, selection);
}

SeriesContext TrendViewSeries(const Invocation& invocation) {
  return SeriesContextOf(invocation.trend.regression);
}

}  // namespace fof2
