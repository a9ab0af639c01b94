// The regression tables "ABCf2.dat" (fof2 in MHz) and "ABCne.dat" (Ne in cm-3): per month the
// line against F10.7 and its fit quality.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace fof2 {

inline constexpr const char* F2TableFileName = "ABCf2.dat";
inline constexpr const char* NeTableFileName = "ABCne.dat";

// Entry i belongs to the month with index i (0 = January); every entry starts at 0.
struct RegressionTable {
  std::array<float, 12> A{};
  std::array<float, 12> B{};
  std::array<float, 12> R2{};
  std::array<float, 12> Corr{};
};

// Reads twelve groups "%d %f %f %f %f" into `table`; the month column is not compared. Conversion
// stops at the end or at the first field that is not a number, and the entries not read keep their
// value. Returns the number of months whose five fields were all read (12 for a complete table).
int ReadRegressionTable(std::FILE* in, RegressionTable& table);

// Opens `fileName` and reads it as above; a file that cannot be opened throws FileError.
int LoadRegressionTable(const std::string& fileName, RegressionTable& table);

// Appends "%d %f %f %f %f\n". Throws FileError naming `name` when the write fails.
void WriteRegressionLine(std::FILE* out, const std::string& name, int month, float a, float b,
                         float r2, float corr);

}  // namespace fof2
