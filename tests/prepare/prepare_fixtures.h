// Fixtures of the builder tests: a scratch folder, daily archives written into it (record files
// and index files), and a look at every name in a folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/archive_paths.h"
#include "data/calendar.h"
#include "support/record_bytes.h"
#include "support/temp_dir.h"

namespace fof2::test {

// Writes `content` to `path`, creating the folders on the way.
inline void WriteFile(const std::string& path, std::string_view content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every name in a folder, hidden ones included: shows a temporary left behind.
inline std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Archive roots below a scratch folder: f/ for the record files, d/ for the index files.
inline ArchiveRoots RootsIn(const TempDir& dir) { return {dir / "f", dir / "d"}; }

// A record file of 2512 bytes with the five fof2 values (kHz) and its own date.
inline void WriteRecord(const ArchiveRoots& roots, int year, int month, int day,
                        std::array<std::int16_t, 5> fof2) {
  WriteFile(DailyRecordPath(roots, year, month, day), RecordBytes(year, month, day, fof2));
}

// The three solar numbers of a day of the GFZ list: sunspot number, observed and adjusted F10.7.
struct SolarDay {
  int sn = 91;
  float observed = -1.0f;
  float adjusted = -1.0f;
};

// One row of the GFZ list for a day: 28 numbers, the 25th to 27th the SN and the observed and
// adjusted F10.7 (printed "%.1f").
inline std::string IndexRow(int year, int month, int day, const SolarDay& solar) {
  char row[256];
  std::snprintf(row, sizeof row,
                "%04d %02d %02d 5510 5510.5 1556 12  2.667  3.000  3.333  1.333  2.000  0.667  "
                "1.667  1.333   12   15   18    5    7    3    6    5     9 %3d %8.1f %8.1f 2\n",
                year, month, day, solar.sn, static_cast<double>(solar.observed),
                static_cast<double>(solar.adjusted));
  return row;
}

// A row whose observed and adjusted F10.7 are both `f107`.
inline std::string IndexRow(int year, int month, int day, float f107) {
  return IndexRow(year, month, day, SolarDay{91, f107, f107});
}

// The index file of a year: each day's numbers from `solar` (month, day), the days in calendar
// order; `days` cuts the file short after that many days.
inline void WriteSolarIndexFile(const ArchiveRoots& roots, int year,
                                const std::function<SolarDay(int month, int day)>& solar,
                                int days = 366) {
  std::string text;
  int written = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= DaysInMonth(year, month) && written < days; ++day, ++written) {
      text += IndexRow(year, month, day, solar(month, day));
    }
  }
  WriteFile(IndexFilePath(roots, year), text);
}

// The index file of a year: each day's F10.7 from `flux` (month, day).
inline void WriteIndexFile(const ArchiveRoots& roots, int year,
                           const std::function<float(int month, int day)>& flux, int days = 366) {
  WriteSolarIndexFile(
      roots, year,
      [&](int month, int day) {
        const float f107 = flux(month, day);
        return SolarDay{91, f107, f107};
      },
      days);
}

}  // namespace fof2::test
