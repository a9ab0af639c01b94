// Runs one batch command: the views and the rebuilds of the core, printed in the chosen format.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "data/archive_paths.h"
#include "data/open_study.h"
#include "data/solar_index.h"
#include "data/startup_tables.h"
#include "data/study_config.h"
#include "views/chart_sink.h"
#include "views/series_table.h"

namespace fof2 {

// The archive roots in force: --drive-f and --drive-d, else the environment, else the defaults.
ArchiveRoots ArchiveRootsOf(const Invocation& invocation);

// The data folder (the working directory) opened as the window opens it: a set of files a killed
// rebuild left half replaced put back (a warning says so first), its study (study.conf, else the
// default one) with the span replaced by --years, and with `tables` the two regression tables. A
// bad study.conf throws FileError; the warning of a missing or short table then goes to standard
// error line by line and the run goes on.
OpenedStudy OpenStudyOf(const Invocation& invocation, bool tables = true);

// The study alone, as above.
Study StudyOf(const Invocation& invocation);

// The warning of a view that models with `regression`'s table over the months `monthIndexes`
// when the table was fitted to other monthly files than the folder holds, with the command that
// fits it anew; empty when it belongs to them or its sources are not known.
std::string StaleTableNotice(const OpenedStudy& opened, Regression regression,
                             std::span<const int> monthIndexes);

// Changes into each -C directory in turn; throws FileError naming the one that fails.
void ChangeDirectories(const Invocation& invocation);

// Runs the view of trend, quality or overview into `sink`, from the working directory, as the
// batch command does: the tables' warnings on standard error, the view's own through the sink.
// `nameIndex`, when given, learns the study's solar index before the trend view runs.
void DrawView(const Invocation& invocation, ChartSink& sink,
              const std::function<void(SolarIndex)>& nameIndex = {});

// What the view of trend, quality or overview draws with the invocation's choices, which names
// its series (the month trend view's for any other command).
SeriesContext SeriesContextOfView(const Invocation& invocation);

// The charts a command's view draws (trend: Chart1 to Chart3), none for the other commands.
std::vector<Chart> ChartsOfView(Command command);

// The exit status: 0 when the command ran to its end, 1 when an error ended it (reported on
// standard error, or as the last operation with --ops) or the output could not be written.
int RunCommand(const Invocation& invocation);

}  // namespace fof2
