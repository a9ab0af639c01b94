// Rebuilds the fof2 regression table "ABCf2.dat" from the twelve monthly median files.
#pragma once

#include <string>

namespace fof2 {

// Fits each month's median fof2 against its median F10.7 and replaces "ABCf2.dat" in `directory`
// only when all twelve months succeeded. A failing month throws (FloatError or FileError wrapped
// with the month's file name) and leaves the old table as it was.
void BuildRegressionTable(const std::string& directory = ".");

}  // namespace fof2
