// What import-ionosonde reports when it is done: the rows read, the records written and a table
// of the local months.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "prepare/ionosonde_import.h"

namespace fof2 {

// "read N rows (M with a fof2 value) from K files", worded for one row and one file.
std::string RowsReadLine(std::int64_t rows, std::int64_t samples, std::size_t files);
// A line of the times (UT) that hold samples of different values, when there are any.
void AddManyValuesLine(std::vector<std::string>& lines, std::int64_t times);

std::vector<std::string> ImportSummaryLines(const IonosondeImportResult& result,
                                            const IonosondeImportRequest& request);

}  // namespace fof2
