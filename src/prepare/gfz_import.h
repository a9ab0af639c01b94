// Cuts the published GFZ list of daily indices into the per-year index files of the archive.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/archive_paths.h"
#include "storage/folder_lock.h"
#include "storage/replacement_hooks.h"

namespace fof2 {

struct GfzImportResult {
  std::vector<int> written;     // years whose gfz_YEAR.dat was written
  std::vector<int> incomplete;  // of those, the years whose list rows are fewer than its days
};

// Reads the list (the full edition since 1932 or any part of it, "#" header lines included) and
// writes each year's rows unchanged to IndexFilePath(roots, year), creating the folder, all files
// whole or none, under the lock of the index folder (RebuildRunning when another import holds it).
// The index reader takes the days by their place in the file, so a day the list lacks before a
// year's last row gets a row of -1 ("no value") in its place; the days after a year's last row are
// left out (the year is then reported incomplete). Without `force` an existing year file is not
// overwritten: the import then writes nothing and throws FileError naming it. A line that is not a
// day row (28 numbers beginning with a date), or a row whose date does not follow the row before
// it, throws FileError naming the list and the line number. A failed import leaves none of the
// folders it created. Warnings go to `notice`; `beforeReplacing` is called with the result once
// every file is on disk, just before they are put in place: an exception from it ends the import
// with nothing changed. `hooks` are a test's (a rename that fails part-way).
// With the year files the run is appended to the index folder's import-log.csv (import_log.h:
// the list's size and SHA-256, its day rows, the year files written), in the same set: the log
// changes with the files or not at all. `commandLine` is the log's.
GfzImportResult ImportGfz(const std::string& listPath, const ArchiveRoots& roots, bool force,
                          const RebuildNotice& notice = {},
                          const std::function<void(const GfzImportResult&)>& beforeReplacing = {},
                          const ReplacementHooks& hooks = NoReplacementHooks(),
                          const std::string& commandLine = {});

}  // namespace fof2
