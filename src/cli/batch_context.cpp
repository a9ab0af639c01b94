// The data folder and the output checks every batch command goes through.
#include "cli/batch_context.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "cli/batch_output.h"
#include "storage/file_error.h"
#include "text/messages.h"

namespace fof2 {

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

void WarnOfNeTable(ChartSink& sink, const OpenedStudy& opened) {
  if (!opened.neTableWarning.empty()) sink.Warn(opened.neTableWarning);
}

std::string StaleTableNotice(const OpenedStudy& opened, Regression regression,
                             std::span<const int> monthIndexes) {
  const bool ne = regression == Regression::Ne;
  const std::string warning = StaleTableWarning(ne ? opened.neSources : opened.f2Sources,
                                                opened.monthlyDigests, monthIndexes);
  if (warning.empty()) return warning;
  return TrFormat("{1}; {2} fits it anew",
                  {warning, ne ? "build-regression --table ne" : "build-regression"});
}

void WarnOfStaleTable(ChartSink& sink, const OpenedStudy& opened, Regression regression,
                      std::span<const int> monthIndexes) {
  const std::string notice = StaleTableNotice(opened, regression, monthIndexes);
  if (!notice.empty()) sink.Warn(notice);
}

void Warn(const std::string& message) { PrintWarning(stderr, message); }

void EnsureOutputWritten(const std::string& unchanged) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    throw std::runtime_error(TrFormat("the output could not be written ({1}); {2}",
                                      {std::strerror(errno), Tr(unchanged)}));
  }
}

}  // namespace fof2
