// One opening of a study for the window and the batch commands.
#include "data/open_study.h"

#include "storage/folder_lock.h"

namespace fof2 {

OpenedStudy OpenStudy(const std::string& folder, const StudyOptions& options) {
  OpenedStudy opened;
  // Before anything is read from the folder.
  opened.restored = RestoreInterruptedReplacement(folder);
  if (options.tables) {
    opened.tables = LoadStartupTables(folder);
    opened.f2Sources = ReadTableSources(folder, F2TableFileName);
    opened.neSources = ReadTableSources(folder, NeTableFileName);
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
