// Small daily archives for the tests: the roots below a folder, record files and the index files
// of the GFZ list.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "data/archive_paths.h"
#include "data/calendar.h"
#include "support/files.h"
#include "support/record_bytes.h"
#include "support/temp_dir.h"

namespace fof2::test {

// Archive roots below a folder: f/ for the record files, d/ for the index and station files.
inline ArchiveRoots RootsIn(const std::filesystem::path& folder) {
  return {(folder / "f").string(), (folder / "d").string()};
}
inline ArchiveRoots RootsIn(const TempDir& dir) { return RootsIn(dir.path()); }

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

// The index file text of a year: each day's numbers from `solar` (month, day), the days in
// calendar order; `days` cuts the file short after that many days.
inline std::string SolarIndexText(int year,
                                  const std::function<SolarDay(int month, int day)>& solar,
                                  int days = 366) {
  std::string text;
  int written = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= DaysInMonth(year, month) && written < days; ++day, ++written) {
      text += IndexRow(year, month, day, solar(month, day));
    }
  }
  return text;
}

// The same with each day's observed and adjusted F10.7 from `flux` (month, day).
inline std::string IndexText(int year, const std::function<float(int month, int day)>& flux,
                             int days = 366) {
  return SolarIndexText(
      year,
      [&](int month, int day) {
        const float f107 = flux(month, day);
        return SolarDay{91, f107, f107};
      },
      days);
}

inline void WriteSolarIndexFile(const ArchiveRoots& roots, int year,
                                const std::function<SolarDay(int month, int day)>& solar,
                                int days = 366) {
  WriteFile(IndexFilePath(roots, year), SolarIndexText(year, solar, days));
}

inline void WriteIndexFile(const ArchiveRoots& roots, int year,
                           const std::function<float(int month, int day)>& flux, int days = 366) {
  WriteFile(IndexFilePath(roots, year), IndexText(year, flux, days));
}

}  // namespace fof2::test
