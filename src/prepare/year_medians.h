// One year of the monthly median builder: each month's medians of F10.7 and fof2 from the daily
// archives.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/archive_paths.h"
#include "data/indices/index_reading.h"
#include "data/solar_index.h"

namespace fof2 {

struct MonthMedians {
  float F107 = 0.0f;  // the median of the study's solar index
  float Fof2 = 0.0f;  // MHz
};

struct YearMedians {
  int year = 0;
  std::string indexPath;         // IndexFilePath of the year, as the log shows it
  bool indexOpened = false;      // false: the year has no line in any month
  bool indexIncomplete = false;  // the index file ended early or held a non-number
  // Record files read whose size is not a record's (DailyRecordFileSize), with their sizes.
  std::vector<std::pair<std::string, long long>> oddRecords;
  std::array<std::optional<MonthMedians>, 12> months{};  // month index 0 = January
};

// Reads the year's index file (for F10.7P also the last and first 40 days of the neighbour years')
// and, for each month with a value of the index, the month's record files. A month gets medians
// when it has both a value of the index and a positive fof2. `stopRequested` is polled between
// days; once it is true the computation throws BuildCancelled. A number of the index that cannot
// be compared (a NaN) throws FileError naming its index file.
YearMedians ComputeYearMedians(const ArchiveRoots& roots, int year, SolarIndex index,
                               const std::function<bool()>& stopRequested);

// The days of an index of indices.csv, for a study of it.
struct DailyIndexSource {
  std::string tablePath;  // as the log shows it
  const IndexValues* values = nullptr;
};

// The same for an index of indices.csv: a day has a value when the table has one for it (as a
// 32-bit float, the decimal rounded once); no index file is read. indexPath names the table and
// the year; indexOpened is whether the year has any value.
YearMedians ComputeYearMedians(const ArchiveRoots& roots, int year, const DailyIndexSource& daily,
                               const std::function<bool()>& stopRequested);

namespace detail {

// A record's fof2 in kHz as the 32-bit MHz value the medians are taken of; apart for its tests.
float Fof2Megahertz(std::int16_t kHz);

}  // namespace detail

}  // namespace fof2
