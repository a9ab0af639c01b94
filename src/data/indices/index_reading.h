// What a reader of an index file gives: for each index it holds, the days with a value and the
// value as the source wrote it, in its shortest decimal spelling (no binary rounding).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fof2 {

// Day number (index_date.h) to the value's shortest decimal text ("115.000" is "115").
using IndexValues = std::map<int, std::string>;

struct IndexColumn {
  std::string name;
  IndexValues values;
};

struct IndexFileReading {
  std::vector<IndexColumn> columns;  // every index the format gives, also one without a value
  std::int64_t rows = 0;             // the data rows (readings, days) read
};

}  // namespace fof2
