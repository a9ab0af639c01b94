// overview: the daily values of one year from the daily archives.
#include <optional>

#include "cli/batch_context.h"
#include "cli/command_functions.h"
#include "views/year_overview.h"

namespace fof2 {

void DrawOverviewView(const Invocation& invocation, ChartSink& sink, const NameIndex&) {
  const ArchiveRoots roots = ArchiveRootsOf(invocation);
  // Empty charts from roots without an archive would read as a year without data.
  if (const auto missing = MissingArchive(roots)) sink.Warn(*missing);
  BuildYearOverview(sink, roots, invocation.year);
}

SeriesContext OverviewViewSeries(const Invocation&) { return SeriesContext::YearOverview; }

}  // namespace fof2
