// From the files to hourly_medians.csv.
#include "prepare/hourly_medians_builder.h"

#include <filesystem>
#include <optional>

#include "data/data_directory.h"
#include "storage/file_set_replacement.h"

namespace fof2 {

namespace {

namespace fs = std::filesystem;

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

HourlyMediansResult BuildHourlyMedians(
    const HourlyMediansRequest& request, const RebuildNotice& notice,
    const std::function<void(const HourlyMediansResult&)>& beforeReplacing) {
  const HourlySeries series = ReadHourlySeries(request.series);
  HourlyMediansResult result;
  result.rows = series.rows;
  result.samples = series.samples;
  result.droppedByLetter = series.droppedByLetter;
  result.timesOfManyValues = series.timesOfManyValues;
  result.otherRecords = series.otherRecords;
  for (const auto& [day, hours] : series.table.days())
    result.droppedByScore += hours.refusedByScore;
  result.cells = HourlyMedians(series.table);
  for (const HourCell& cell : result.cells) result.valuesUsed += cell.count;
  result.sourcePublishes = !series.published.empty();
  if (result.sourcePublishes) {
    result.comparison =
        ComparePublished(series.published, result.cells, request.series.rules.utcOffset);
  }

  result.path = PathInDirectory(request.directory, std::string(HourlyMediansName));
  const NewFileContent medians{result.path, HourlyMediansCsv(result.cells)};
  const bool writeComparison = !request.comparePath.empty() && result.comparison.compared > 0;
  result.compareWritten = writeComparison;
  const FolderLock lock(request.directory, notice);
  if (!writeComparison) {
    FileSetReplacement replacement(lock, {&medians, 1}, notice);
    if (beforeReplacing) beforeReplacing(result);
    replacement.Commit();
    return result;
  }
  const NewFileContent differences{request.comparePath, ComparisonCsv(result.comparison)};
  std::error_code error;
  if (fs::equivalent(FolderOf(request.comparePath), request.directory, error)) {
    const NewFileContent both[] = {medians, differences};
    FileSetReplacement replacement(lock, both, notice);
    if (beforeReplacing) beforeReplacing(result);
    replacement.Commit();
  } else {
    // Another folder, under its own lock: both staged before either is put in place.
    const FolderLock compareLock(FolderOf(request.comparePath), notice);
    FileSetReplacement comparison(compareLock, {&differences, 1}, notice);
    FileSetReplacement replacement(lock, {&medians, 1}, notice);
    if (beforeReplacing) beforeReplacing(result);
    comparison.Commit();
    replacement.Commit();
  }
  return result;
}

}  // namespace fof2
