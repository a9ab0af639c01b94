// The hourly medians of a whole ionosonde series, written as hourly_medians.csv: the input read
// and checked first, then the file (and the comparison with published medians, when asked)
// replaced under the lock of its folder, all together or not at all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "prepare/hourly_medians.h"
#include "prepare/ionosonde_reading.h"
#include "storage/folder_lock.h"

namespace fof2 {

struct HourlyMediansRequest {
  IonosondeSeriesRequest series;  // series.rules.hours is not used
  std::string directory = ".";    // where hourly_medians.csv goes
  std::string comparePath;        // the differences from the published medians; empty: none
};

struct HourlyMediansResult {
  std::int64_t rows = 0;
  std::int64_t samples = 0;
  std::int64_t droppedByScore = 0;
  std::int64_t droppedByLetter = 0;
  std::int64_t timesOfManyValues = 0;  // times holding samples of different values
  std::int64_t otherRecords = 0;
  std::int64_t valuesUsed = 0;   // the values of all cells
  std::vector<HourCell> cells;   // in year, month and hour order
  std::string path;              // the file written
  bool sourcePublishes = false;  // the input holds published medians
  PublishedComparison comparison;
  bool compareWritten = false;
};

// Reads the series, computes every cell and, when the input publishes medians, compares them;
// then locks the directory (RebuildRunning when another rebuild holds it) and replaces
// hourly_medians.csv, with the comparison file when asked for and made. Throws FileError or
// InputError for the input, and nothing is written; `beforeReplacing` sees the result once the
// new files are on disk, just before they are put in place (what it throws leaves them as they
// were).
HourlyMediansResult BuildHourlyMedians(
    const HourlyMediansRequest& request, const RebuildNotice& notice = {},
    const std::function<void(const HourlyMediansResult&)>& beforeReplacing = {});

}  // namespace fof2
