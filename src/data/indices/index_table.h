// The daily index table of a data folder, indices.csv: a header "date,NAME,…", then one row per
// day that has any value, in ascending date order; an empty cell is no value. The standard
// indices come first in their order (index_names.h), then the user's own in the order they came.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/indices/index_reading.h"

namespace fof2 {

inline constexpr std::string_view IndexTableName = "indices.csv";

struct IndexTable {
  std::vector<IndexColumn> columns;

  // The column of that name; null when there is none.
  const IndexColumn* Find(std::string_view name) const;
  IndexColumn* Find(std::string_view name);
  // The column of that name, added in its place when there is none.
  IndexColumn& Column(const std::string& name);
  bool Empty() const;
};

// Reads the text of an indices.csv; `path` names it in errors. Throws FileError naming the line:
// a header that does not begin with "date" or names an index twice or a bad name, a row of
// another field count, a date that is no date or does not follow the row before it, a cell that
// is not a decimal number.
IndexTable ParseIndexTable(std::string_view text, const std::string& path);

// The text ParseIndexTable reads back as `table`: its columns in their order, values as held.
std::string IndexTableText(const IndexTable& table);

// The indices.csv of `directory` ("." the working directory); an empty table when there is none.
// Throws FileError when it is there but cannot be read or is bad.
IndexTable ReadIndexTable(const std::string& directory);

// One input file of an import, read.
struct IndexInput {
  std::string path;  // as the messages show it
  IndexFileReading reading;
};

// What a merge changed.
struct IndexMergeResult {
  IndexTable table;
  int daysChanged = 0;  // the days of the table with a value added or replaced
};

// The table with the inputs' values added. Two inputs that give one index different values for
// one day throw FileError naming the index, the day, both values and both files; so does an input
// value that differs from the table's (`tablePath` names the table), unless `replace`: then it
// replaces it. Equal values are no conflict.
IndexMergeResult MergeIndexInputs(const IndexTable& table, const std::string& tablePath,
                                  std::span<const IndexInput> inputs, bool replace);

}  // namespace fof2
