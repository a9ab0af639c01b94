// One opening of a study for the window and the batch commands.
#include "data/open_study.h"

#include "storage/folder_lock.h"

namespace fof2 {

OpenedStudy OpenStudy(const std::string& folder, const StudyOptions& options) {
  OpenedStudy opened;
  // Before anything is read from the folder.
  opened.restored = RestoreInterruptedReplacement(folder);
  if (options.tables) opened.tables = LoadStartupTables(folder);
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
