// build-medians: the twelve monthly median files rebuilt from the daily archives.
#include <atomic>
#include <csignal>
#include <cstddef>
#include <string>
#include <vector>

#include "cli/batch_context.h"
#include "cli/command_functions.h"
#include "cli/progress_bar.h"
#include "prepare/monthly_median_builder.h"
#include "text/messages.h"

namespace fof2 {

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

}  // namespace

// Only the options choose: a run without them builds the default study.
void RunBuildMedians(const Invocation& invocation, ChartSink& sink, const NameIndex&) {
  MedianBuildOptions options;
  options.roots = ArchiveRootsOf(invocation);
  options.study.years = invocation.years.value_or(YearSpan{});
  options.study.index = invocation.proxy.value_or(Study{}.index);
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

}  // namespace fof2
