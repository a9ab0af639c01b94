// The twelve monthly median files "fof2_f107_MM.dat": one line per year with the year, the
// median F10.7 and the median fof2 (MHz) of that month.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fof2 {

inline constexpr int MaxMedianRecords = 100;

struct MedianRecord {
  std::int32_t Year = 0;
  float F107 = 0.0f;
  float Fof2 = 0.0f;
};

// "fof2_f107_%02d.dat" for month number 1 to 12; a bare name in the working directory.
std::string MedianFileName(int month);

// Reads records "%d %f %f" until the first record that does not convert completely or the end of
// the stream. `name` names the stream in errors; more than MaxMedianRecords records, or a year that
// is not a 32-bit integer, throw FileError.
std::vector<MedianRecord> ReadMedianRecords(std::FILE* in, const std::string& name);

// Opens MedianFileName(month) in `directory` and reads it; a file that cannot be opened throws
// FileError.
std::vector<MedianRecord> ReadMedianFile(const std::string& directory, int month);

// Appends "%d %5.1f %4.1f\n". Throws FileError naming `name` when the write fails.
void WriteMedianLine(std::FILE* out, const std::string& name, int year, float f107, float fof2);

}  // namespace fof2
