// Reading the station files: groups of year, month, day and a value.
#include "data/station_file.h"

#include "data/c_locale.h"
#include "data/input_file.h"
#include "storage/file_error.h"

namespace fof2 {

std::optional<FileHandle> OpenStationFile(const std::string& path) {
  return OpenFileIfPresent(path);
}

std::optional<StationRow> ReadStationRow(std::FILE* stream) {
  const CLocaleScope locale;
  StationRow row;
  if (std::fscanf(stream, "%d %d %d %f", &row.Year, &row.Month, &row.Day, &row.Value) != 4)
    return std::nullopt;
  return row;
}

}  // namespace fof2
