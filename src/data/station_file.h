// Station files: per year groups of year, month, day and a value, read four numbers at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/index_file.h"

namespace fof2 {

struct StationRow {
  std::int32_t Year = 0;
  std::int32_t Month = 0;
  std::int32_t Day = 0;
  float Value = 0.0f;
};

// No stream when there is no such file or a non-regular file stands in its place; a file that is
// there but cannot be opened throws FileError naming it.
std::optional<FileHandle> OpenStationFile(const std::string& path);

// The next group "%d %d %d %f", or std::nullopt at the first group that cannot be read whole.
std::optional<StationRow> ReadStationRow(std::FILE* stream);

}  // namespace fof2
