// Each batch command calls the same core function as the window and prints what it issues.
#include "cli/commands.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/batch_output.h"
#include "cli/hourly_medians_command.h"
#include "cli/import_summary.h"
#include "cli/ops_printer.h"
#include "cli/progress_bar.h"
#include "cli/statistics_command.h"
#include "cli/table_printer.h"
#include "cli/trend_map_command.h"
#include "data/archive_paths.h"
#include "data/regression_table.h"
#include "data/startup_tables.h"
#include "data/study_config.h"
#include "prepare/gfz_import.h"
#include "prepare/ionosonde_import.h"
#include "prepare/monthly_median_builder.h"
#include "prepare/regression_table_builder.h"
#include "storage/file_error.h"
#include "views/fit_quality.h"
#include "views/month_trend.h"
#include "views/year_overview.h"

namespace fof2 {

namespace {

// The -C directories have been changed into: the data folder is the working directory.
constexpr const char* DataDirectory = ".";

std::unique_ptr<BatchOutput> MakeBatchOutput(const Invocation& invocation, std::FILE* out,
                                             std::FILE* err) {
  switch (invocation.format) {
    case OutputFormat::Ops:
      return std::make_unique<OpsPrinter>(out, err);
    case OutputFormat::Csv:
      return std::make_unique<TablePrinter>(SeriesContextOfView(invocation), out, err);
    case OutputFormat::Table:
      break;
  }
  return std::make_unique<TablePrinter>(out, err);
}

}  // namespace

OpenedStudy OpenStudyOf(const Invocation& invocation, bool tables) {
  OpenedStudy opened = OpenStudy(DataDirectory, {invocation.years, tables});
  if (opened.restored) std::fprintf(stderr, "fof2trend: warning: %s\n", opened.restored->c_str());
  if (opened.error) std::rethrow_exception(opened.error);
  const std::string& warning = opened.tables.warning;
  std::string::size_type start = 0;
  while (!warning.empty() && start <= warning.size()) {
    const auto end = std::min(warning.find('\n', start), warning.size());
    PrintWarning(stderr, std::string_view(warning).substr(start, end - start));
    start = end + 1;
  }
  return opened;
}

Study StudyOf(const Invocation& invocation) { return OpenStudyOf(invocation, false).study; }

std::string StaleTableNotice(const OpenedStudy& opened, Regression regression,
                             std::span<const int> monthIndexes) {
  const bool ne = regression == Regression::Ne;
  const std::string warning = StaleTableWarning(ne ? opened.neSources : opened.f2Sources,
                                                opened.monthlyDigests, monthIndexes);
  if (warning.empty()) return warning;
  return TrFormat("{1}; {2} fits it anew",
                  {warning, ne ? "build-regression --table ne" : "build-regression"});
}

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void OnInterrupt(int) { interrupted.store(true); }

// While it lives, Ctrl-C asks the running build to stop instead of killing the program.
class InterruptCancels {
 public:
  InterruptCancels() {
    interrupted.store(false);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptCancels() { sigaction(SIGINT, &previous_, nullptr); }
  InterruptCancels(const InterruptCancels&) = delete;
  InterruptCancels& operator=(const InterruptCancels&) = delete;

 private:
  struct sigaction previous_ {};
};

void WarnOfNeTable(ChartSink& sink, const OpenedStudy& opened) {
  if (!opened.neTableWarning.empty()) sink.Warn(opened.neTableWarning);
}

void WarnOfStaleTable(ChartSink& sink, const OpenedStudy& opened, Regression regression,
                      std::span<const int> monthIndexes) {
  const std::string notice = StaleTableNotice(opened, regression, monthIndexes);
  if (!notice.empty()) sink.Warn(notice);
}

// A warning of a rebuild goes to standard error at once; the run goes on.
void Warn(const std::string& message) { PrintWarning(stderr, message); }

// Called just before a rebuild replaces its files: a result that cannot reach its destination (a
// full disk, a closed pipe) stops the run while the files are still as they were.
void EnsureOutputWritten(const std::string& unchanged) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    throw std::runtime_error(TrFormat("the output could not be written ({1}); {2}",
                                      {std::strerror(errno), Tr(unchanged)}));
  }
}

// Only the options choose: a run without them builds the default study.
void BuildMedians(ChartSink& sink, const Invocation& invocation) {
  MedianBuildOptions options;
  options.roots = ArchiveRootsOf(invocation);
  options.study.years = invocation.years.value_or(YearSpan{});
  options.study.index = invocation.proxy.value_or(SolarIndex::F107);
  std::vector<std::string> log;
  std::size_t printed = 0;
  ProgressBar progress(stderr, options.study.years.first, options.study.years.last);
  const auto printLog = [&] {
    progress.Erase();
    for (; printed < log.size(); ++printed) sink.AppendLog(log[printed]);
  };
  InterruptCancels interruptCancels;
  options.yearDone = [&progress](int year) { progress.Done(year); };
  options.cancel = &interrupted;
  options.notice = Warn;
  // The log is printed also when the run fails: it shows how far it came. It is printed, with
  // what the window asks about before replacing, before the files are replaced: a log that cannot
  // be written stops the run while they are as they were.
  try {
    MonthlyMedianRebuild rebuild = ComputeMonthlyMedians(log, options);
    printLog();
    for (const MonthYearsChange& change : rebuild.Changes())
      sink.AppendLog(TrFormat("replaced {1}", {YearsChangeText(change)}));
    EnsureOutputWritten("the monthly median files were not changed");
    rebuild.Commit();
  } catch (...) {
    printLog();
    throw;
  }
}

void ImportGfzList(ChartSink& sink, const Invocation& invocation) {
  const ArchiveRoots roots = ArchiveRootsOf(invocation);
  const auto report = [&](const GfzImportResult& result) {
    for (const int year : result.written) {
      const bool incomplete = std::find(result.incomplete.begin(), result.incomplete.end(), year) !=
                              result.incomplete.end();
      sink.AppendLog(TrFormat(
          incomplete ? "wrote {1} (incomplete: fewer rows than the year has days)" : "wrote {1}",
          {IndexFilePath(roots, year)}));
    }
    if (result.written.empty()) sink.AppendLog(Tr("no year written: the list holds no day row"));
    EnsureOutputWritten("the year files were not changed");
  };
  ImportGfz(invocation.gfzList, roots, invocation.force, Warn, report);
}

void ImportIonosondeSeries(ChartSink& sink, const Invocation& invocation) {
  IonosondeImportRequest request = invocation.ionosonde;
  request.roots = ArchiveRootsOf(invocation);
  request.force = invocation.force;
  const IonosondeImportResult result = ImportIonosonde(request);
  for (const std::string& line : ImportSummaryLines(result, request)) sink.AppendLog(line);
  for (const std::string& line :
       WdcReadingLines(request.series, result.otherRecords, result.droppedByLetter)) {
    sink.AppendLog(line);
  }
}

void Run(const Invocation& invocation, BatchOutput& sink) {
  switch (invocation.command) {
    case Command::Trend:
    case Command::Quality:
    case Command::Overview:
      DrawView(invocation, sink, [&sink](SolarIndex index) { sink.NameSolarIndex(index); });
      return;
    case Command::BuildMedians:
      BuildMedians(sink, invocation);
      return;
    case Command::BuildRegression:
      StudyOf(invocation);  // a bad study.conf stops it too
      BuildRegressionTable(
          DataDirectory, Warn,
          [&] {
            const char* table = TableFileNameOf(invocation.table);
            sink.AppendLog(
                TrFormat("replaced {1}: rebuilt from the twelve monthly median files", {table}));
            EnsureOutputWritten(invocation.table == FittedQuantity::Ne
                                    ? "ABCne.dat was not changed"
                                    : "ABCf2.dat was not changed");
          },
          invocation.table);
      return;
    case Command::ImportGfz:
      ImportGfzList(sink, invocation);
      return;
    case Command::ImportIonosonde:
      ImportIonosondeSeries(sink, invocation);
      return;
    case Command::HourlyMedians:
      RunHourlyMedians(sink, invocation, Warn,
                       [] { EnsureOutputWritten("hourly_medians.csv was not changed"); });
      return;
    case Command::Window:
    case Command::Help:
    case Command::Version:
    case Command::Stats:
    case Command::TrendMap:
    case Command::TrendSpan:
      break;
  }
}

}  // namespace

void DrawView(const Invocation& invocation, ChartSink& sink,
              const std::function<void(SolarIndex)>& nameIndex) {
  switch (invocation.command) {
    case Command::Trend: {
      const OpenedStudy opened = OpenStudyOf(invocation);
      MonthTrendSelection selection = invocation.trend;
      selection.study = opened.study;
      if (nameIndex) nameIndex(selection.study.index);
      if (selection.regression == Regression::Ne) WarnOfNeTable(sink, opened);
      WarnOfStaleTable(sink, opened, selection.regression, {&selection.monthIndex, 1});
      const StartupTables& tables = opened.tables;
      DrawMonthTrend(ComputeMonthTrend(DataDirectory, tables.NeTable, tables.F2Table, selection),
                     sink);
      return;
    }
    case Command::Quality: {
      const OpenedStudy opened = OpenStudyOf(invocation);
      WarnOfNeTable(sink, opened);
      // Chart4 draws the fit quality of every month of both tables.
      WarnOfStaleTable(sink, opened, Regression::Ne, EveryMonth);
      WarnOfStaleTable(sink, opened, Regression::Fof2, EveryMonth);
      BuildFitQuality(sink, opened.tables.NeTable, opened.tables.F2Table, invocation.quality);
      return;
    }
    case Command::Overview: {
      const ArchiveRoots roots = ArchiveRootsOf(invocation);
      // Empty charts from roots without an archive would read as a year without data.
      if (const auto missing = MissingArchive(roots)) sink.Warn(*missing);
      BuildYearOverview(sink, roots, invocation.year);
      return;
    }
    default:
      throw std::logic_error("no view to draw for this command");
  }
}

SeriesContext SeriesContextOfView(const Invocation& invocation) {
  switch (invocation.command) {
    case Command::Quality:
      return SeriesContextOf(invocation.quality);
    case Command::Overview:
      return SeriesContext::YearOverview;
    default:
      return SeriesContextOf(invocation.trend.regression);
  }
}

std::vector<Chart> ChartsOfView(Command command) {
  struct ViewCharts {
    Command command;
    std::vector<Chart> charts;
  };
  static const ViewCharts views[] = {
      {Command::Trend, {Chart::Chart1, Chart::Chart2, Chart::Chart3}},
      {Command::Quality, {Chart::Chart4}},
      {Command::Overview, {Chart::Chart1}},
  };
  for (const ViewCharts& view : views) {
    if (view.command == command) return view.charts;
  }
  return {};
}

ArchiveRoots ArchiveRootsOf(const Invocation& invocation) {
  return ArchiveRoots::FromOptions(invocation.driveF, invocation.driveD);
}

void ChangeDirectories(const Invocation& invocation) {
  for (const std::string& directory : invocation.directories) {
    if (chdir(directory.c_str()) != 0) {
      throw FileError(directory, TrFormat("cannot change into it: {1}", {std::strerror(errno)}));
    }
  }
}

int RunCommand(const Invocation& invocation) {
  if (invocation.command == Command::Stats) return RunStatistics(invocation);
  if (invocation.command == Command::TrendMap) return RunTrendMap(invocation);
  if (invocation.command == Command::TrendSpan) return RunTrendSpan(invocation);
  const auto output = MakeBatchOutput(invocation, stdout, stderr);
  std::string error;
  bool failed = false;
  try {
    ChangeDirectories(invocation);
    Run(invocation, *output);
  } catch (const std::exception& e) {
    failed = true;
    error = e.what();
  } catch (...) {
    failed = true;
    error = Tr("unknown error");
  }
  output->Finish();
  if (failed) output->ReportError(error);
  // A result that did not reach its destination (a full disk, a closed pipe) is a failure.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "fof2trend: %s\n",
                 TrFormat("cannot write the output: {1}", {std::strerror(errno)}).c_str());
    return 1;
  }
  return failed ? 1 : 0;
}

}  // namespace fof2
