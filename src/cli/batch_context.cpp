// The data folder and the output checks every batch command goes through.
#include "cli/batch_context.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "cli/batch_output.h"
#include "storage/file_error.h"
#include "storage/folder_lock.h"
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

StartupTables LoadTables() {
  StartupTables tables = LoadStartupTables(DataDirectory);
  std::string::size_type start = 0;
  while (!tables.warning.empty() && start <= tables.warning.size()) {
    const auto end = std::min(tables.warning.find('\n', start), tables.warning.size());
    PrintWarning(stderr, std::string_view(tables.warning).substr(start, end - start));
    start = end + 1;
  }
  return tables;
}

Study StudyOf(const Invocation& invocation) {
  // A set a killed rebuild left half replaced is put back before anything is read from it, and
  // said first.
  if (const std::optional<std::string> restored = RestoreInterruptedReplacement(DataDirectory)) {
    std::fprintf(stderr, "fof2trend: warning: %s\n", restored->c_str());
  }
  Study study = ReadStudyConfig(DataDirectory);
  if (invocation.years) study.years = *invocation.years;
  return study;
}

void WarnOfNeTable(ChartSink& sink, const Study& study) {
  const std::string warning = NeTableWarning(study);
  if (!warning.empty()) sink.Warn(warning);
}

void Warn(const std::string& message) { PrintWarning(stderr, message); }

void EnsureOutputWritten(const std::string& unchanged) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    throw std::runtime_error(TrFormat("the output could not be written ({1}); {2}",
                                      {std::strerror(errno), Tr(unchanged)}));
  }
}

}  // namespace fof2
