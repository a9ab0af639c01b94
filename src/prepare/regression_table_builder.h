// Rebuilds a regression table from the twelve monthly median files: "ABCf2.dat" (fof2 against
// F10.7) or "ABCne.dat" (Ne against F10.7), each with its sources file.
#pragma once

#include <functional>
#include <string>

#include "storage/folder_lock.h"

namespace fof2 {

// What a table fits against the median F10.7: the median fof2 in MHz, or the Ne in cm-3 of it
// (ObservedNe).
enum class FittedQuantity { Fof2, Ne };

// The table a quantity is fitted into: "ABCf2.dat" or "ABCne.dat".
const char* TableFileNameOf(FittedQuantity quantity);

// Locks `directory` (RebuildRunning when another rebuild holds it), so that the twelve files it
// reads are one rebuild's, fits each month's quantity against its median F10.7 and replaces the
// table, with its sources file (TableSourcesText: the SHA-256 of each monthly file read), only
// when all twelve months succeeded. A failing month throws (FloatError or FileError wrapped with
// the month's file name) and leaves the old table and sources as they were. Warnings go to
// `notice`; `beforeReplacing` runs once the new files are on disk, just before they are put in
// place: an exception from it leaves the old ones as they were.
void BuildRegressionTable(const std::string& directory = ".", const RebuildNotice& notice = {},
                          const std::function<void()>& beforeReplacing = {},
                          FittedQuantity quantity = FittedQuantity::Fof2);

}  // namespace fof2
