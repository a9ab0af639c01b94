// Importing daily solar and geomagnetic indices into a data folder's indices.csv: every input read
// and merged first, then the table and the import log replaced together under the folder's lock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/indices/index_format.h"
#include "prepare/import_log.h"
#include "storage/folder_lock.h"

namespace fof2 {

struct IndexImportRequest {
  std::string folder = ".";  // the data folder of indices.csv
  const IndexFormat* format = nullptr;
  std::string name;  // the index of a format of one unnamed index (csv)
  bool replace = false;
  std::vector<std::string> files;
  std::string commandLine;  // for the log
};

struct IndexImportResult {
  std::vector<ImportedInput> inputs;  // in the order given, each with its indices' spans
  int daysChanged = 0;                // days of the table with a value added or replaced
  std::int64_t tableDays = 0;         // the table's days afterwards
  std::string tablePath;
};

// Takes the folder's lock, reads the folder's indices.csv (none: an empty table) and every file
// whole, merges them (index_table.h: conflicts stop the import unless `replace`), calls
// `beforeReplace` with the result (which may throw to change nothing), then replaces indices.csv
// and import-log.csv as one set. Throws FileError naming the file and the line, RebuildRunning,
// or what `beforeReplace` throws; then nothing is changed.
IndexImportResult ImportIndexFiles(
    const IndexImportRequest& request, const RebuildNotice& notice,
    const std::function<void(const IndexImportResult&)>& beforeReplace);

}  // namespace fof2
