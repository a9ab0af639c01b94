// Runs one batch command by its row in the command table, printed in the chosen format.
#pragma once

#include "cli/batch_context.h"
#include "cli/command_table.h"
#include "cli/invocation.h"
#include "views/chart_sink.h"
#include "views/series_table.h"

namespace fof2 {

// Runs the view of a command that draws into `sink`, from the working directory, as the batch
// command does: the tables' warnings on standard error, the view's own through the sink.
// `nameIndex`, when given, learns the study's solar index before a view of the study runs.
void DrawView(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex = {});

// What the command's view draws with the invocation's choices, which names its series (the month
// trend view's for a command without a view).
SeriesContext SeriesContextOfView(const Invocation& invocation);

// The exit status: 0 when the command ran to its end, 1 when an error ended it (reported on
// standard error, or as the last operation with --ops) or the output could not be written.
int RunCommand(const Invocation& invocation);

}  // namespace fof2
