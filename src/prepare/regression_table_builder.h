// Rebuilds the fof2 regression table "ABCf2.dat" from the twelve monthly median files.
#pragma once

#include <functional>
#include <string>

#include "storage/folder_lock.h"

namespace fof2 {

// Locks `directory` (RebuildRunning when another rebuild holds it), so that the twelve files it
// reads are one rebuild's, fits each month's median fof2 against its median F10.7 and replaces
// "ABCf2.dat" only when all twelve months succeeded. A failing month throws (FloatError or
// FileError wrapped with the month's file name) and leaves the old table as it was. Warnings go to
// `notice`; `beforeReplacing` runs once the new table is on disk, just before it is put in place:
// an exception from it leaves the old table as it was.
void BuildRegressionTable(const std::string& directory = ".", const RebuildNotice& notice = {},
                          const std::function<void()>& beforeReplacing = {});

}  // namespace fof2
