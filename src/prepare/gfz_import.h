// Cuts the published GFZ list of daily indices into the per-year index files of the archive.
#pragma once

#include <string>
#include <vector>

#include "data/archive_paths.h"

namespace fof2 {

struct GfzImportResult {
  std::vector<int> written;     // years whose gfz_YEAR.dat was written
  std::vector<int> incomplete;  // of those, the years with fewer rows than days
};

// Reads the list (the full edition since 1932 or any part of it, "#" header lines included) and
// writes each year's rows unchanged to IndexFilePath(roots, year), each file whole or not at all.
// Without `force` an existing year file is not overwritten: the import then writes nothing and
// throws FileError naming it. A line that is not a day row throws FileError naming the list.
GfzImportResult ImportGfz(const std::string& listPath, const ArchiveRoots& roots, bool force);

}  // namespace fof2
