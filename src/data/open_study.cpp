// One opening of a study for the window and the batch commands.
#include "data/open_study.h"

#include "storage/folder_lock.h"
#include "text/messages.h"

namespace fof2 {

OpenedStudy OpenStudy(const std::string& folder, const StudyOptions& options) {
  OpenedStudy opened;
  // Before anything is read from the folder.
  opened.restored = RestoreInterruptedReplacement(folder);
  if (options.tables) {
    opened.tables = LoadStartupTables(folder);
    opened.f2Sources = ReadTableSources(folder, F2TableFileName);
    opened.neSources = ReadTableSources(folder, NeTableFileName);
    // The fof2 table was fitted here and the Ne table was not: one copied in from elsewhere.
    if (opened.f2Sources.known && !opened.neSources.known && opened.neSources.problem.empty() &&
        opened.tables.neTableRead) {
      opened.neSources.problem = TrFormat(
          "{1} was not fitted here (there is no {2}), while {3} was: it may belong to "
          "another study",
          {NeTableFileName, TableSourcesFileName(NeTableFileName), F2TableFileName});
    }
    if (opened.f2Sources.known || opened.neSources.known) {
      opened.monthlyDigests = DigestMonthlyFiles(folder);
    }
  }
  try {
    opened.study = ReadStudyConfig(folder);
  } catch (...) {
    opened.error = std::current_exception();
    return opened;
  }
  if (options.years) opened.study.years = *options.years;
  opened.spanGiven = options.years || opened.study.years != YearSpan{};
  opened.neTableWarning = NeTableWarning(opened.study);
  return opened;
}

}  // namespace fof2
