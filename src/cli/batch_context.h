// What the batch commands share: the -C directories, the archive roots, the data folder's study
// and tables, and the warnings and output checks of a run.
#pragma once

#include <span>
#include <string>

#include "cli/invocation.h"
#include "data/archive_paths.h"
#include "data/open_study.h"
#include "data/startup_tables.h"
#include "data/study_config.h"
#include "views/chart_sink.h"
#include "views/month_trend.h"

namespace fof2 {

// The -C directories have been changed into: the data folder is the working directory.
inline constexpr const char* DataDirectory = ".";

// The archive roots in force: --drive-f and --drive-d, else the environment, else the defaults.
ArchiveRoots ArchiveRootsOf(const Invocation& invocation);

// Changes into each -C directory in turn; throws FileError naming the one that fails.
void ChangeDirectories(const Invocation& invocation);

// The data folder (the working directory) opened as the window opens it: a set of files a killed
// rebuild left half replaced put back (a warning says so first), its study (study.conf, else the
// default one) with the span replaced by --years, and with `tables` the two regression tables. A
// bad study.conf throws FileError; the warning of a missing or short table then goes to standard
// error line by line and the run goes on.
OpenedStudy OpenStudyOf(const Invocation& invocation, bool tables = true);

// The study alone, as above.
Study StudyOf(const Invocation& invocation);

// The warning of an Ne table fitted against another index than the study's, through the sink.
void WarnOfNeTable(ChartSink& sink, const OpenedStudy& opened);

// The warning of a view that models with `regression`'s table over the months `monthIndexes`
// when the table was fitted to other monthly files than the folder holds, with the command that
// fits it anew; empty when it belongs to them or its sources are not known.
std::string StaleTableNotice(const OpenedStudy& opened, Regression regression,
                             std::span<const int> monthIndexes);

// StaleTableNotice through the sink, when there is one.
void WarnOfStaleTable(ChartSink& sink, const OpenedStudy& opened, Regression regression,
                      std::span<const int> monthIndexes);

// A warning of a rebuild goes to standard error at once; the run goes on.
void Warn(const std::string& message);

// Called just before a rebuild replaces its files: a result that cannot reach its destination (a
// full disk, a closed pipe) stops the run while the files are still as they were. `unchanged`
// says so in the error.
void EnsureOutputWritten(const std::string& unchanged);

}  // namespace fof2
