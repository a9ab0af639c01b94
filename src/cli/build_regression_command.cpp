// build-regression: ABCf2.dat (or ABCne.dat) refitted from the twelve monthly median files.
#include "cli/batch_context.h"
#include "cli/command_functions.h"
#include "data/regression_table.h"
#include "prepare/regression_table_builder.h"
#include "text/messages.h"

namespace fof2 {

void RunBuildRegression(const Invocation& invocation, ChartSink& sink, const NameIndex&) {
  StudyOf(invocation);  // a bad study.conf stops it too
  const FittedQuantity quantity = invocation.table;
  BuildRegressionTable(
      DataDirectory, Warn,
      [&] {
        sink.AppendLog(TrFormat("replaced {1}: rebuilt from the twelve monthly median files",
                                {TableFileNameOf(quantity)}));
        EnsureOutputWritten(quantity == FittedQuantity::Ne ? "ABCne.dat was not changed"
                                                           : "ABCf2.dat was not changed");
      },
      quantity);
}

}  // namespace fof2
