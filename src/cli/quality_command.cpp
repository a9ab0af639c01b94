// quality: R2 or Corr of both regression tables over the twelve months.
#include "cli/batch_context.h"
#include "cli/command_functions.h"
#include "views/fit_quality.h"

namespace fof2 {

void DrawQualityView(const Invocation& invocation, ChartSink& sink, const NameIndex&) {
  const OpenedStudy opened = OpenStudyOf(invocation);
  WarnOfNeTable(sink, opened);
  // Chart4 draws the fit quality of every month of both tables.
  WarnOfStaleTable(sink, opened, Regression::Ne, EveryMonth);
  WarnOfStaleTable(sink, opened, Regression::Fof2, EveryMonth);
  BuildFitQuality(sink, opened.tables.NeTable, opened.tables.F2Table, invocation.quality);
}

SeriesContext QualityViewSeries(const Invocation& invocation) {
  return SeriesContextOf(invocation.quality);
}

}  // namespace fof2
