// The year overview: record values and station values of one year over the day of the year.
#include "views/year_overview.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/calendar.h"
#include "data/daily_record.h"
#include "data/station_file.h"
#include "storage/file_error.h"
#include "storage/folder_lock.h"
#include "text/messages.h"
#include "views/trend_charts.h"

namespace fof2 {

namespace {

constexpr double StationScale = 100.0;

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

std::optional<std::string> MissingArchive(const ArchiveRoots& roots) {
  const std::string records = DailyRecordFolder(roots);
  if (IsFolder(records)) return std::nullopt;
  std::string message = TrFormat(
      "no daily record archive: the folder {1} does not exist (give the root of the record files "
      "with --drive-f DIR or FOF2TREND_DRIVE_F)",
      {records});
  const std::string stations = StationFolder(roots);
  if (!IsFolder(stations)) {
    message += TrFormat(
        "; nor does the station folder {1} (give its root with --drive-d DIR or FOF2TREND_DRIVE_D)",
        {stations});
  }
  return message;
}

void BuildYearOverview(ChartSink& sink, const ArchiveRoots& roots, int year) {
  ClearTrendCharts(sink);

  sink.AppendLog(DailyRecordListPath(roots, year));
  // A file that is there but cannot be read is said in the log, and the overview goes on: it
  // draws what it can and changes no file.
  std::vector<std::string> records;
  // Not while an import writes the records: its half-written year would be drawn as the archive.
  std::optional<FolderReadLock> reading;
  try {
    reading.emplace(DailyRecordFolder(roots));
  } catch (const std::runtime_error& busy) {
    sink.AppendLog(busy.what());
    return;
  }
  try {
    records = ListDailyRecords(roots, year);
    // An empty chart alone would not tell a year without records from one whose records hold no
    // value.
    if (records.empty()) {
      const std::string folder =
          std::filesystem::path(DailyRecordListPath(roots, year)).parent_path().string();
      sink.AppendLog(TrFormat("no record file for {1} under {2}", {std::to_string(year), folder}));
    }
  } catch (const FileError& error) {
    sink.AppendLog(error.what());
  }
  for (const std::string& path : records) {
    std::optional<DailyRecord> record;
    try {
      record = ReadDailyRecord(path);
    } catch (const FileError& error) {
      sink.AppendLog(error.what());
      continue;
    }
    if (!record || record->OverviewValue <= 0) continue;
    // The record's own date places it, not its file name.
    const std::optional<int> day = DayOfYear(record->Year, record->Month, record->Day);
    if (!day) continue;
    sink.AddPoint(Chart::Chart1, 0, *day, record->OverviewValue, "", Blue);
  }

  const std::string stationPath = StationFilePath(roots, year);
  sink.AppendLog(stationPath);
  std::optional<FileHandle> station;
  try {
    station = OpenStationFile(stationPath);
  } catch (const FileError& error) {
    sink.AppendLog(error.what());
  }
  if (!station) return;
  while (const std::optional<StationRow> row = ReadStationRow(station->get())) {
    const std::optional<int> day = DayOfYear(row->Year, row->Month, row->Day);
    if (!day) continue;
    sink.AddPoint(Chart::Chart1, 1, *day, static_cast<double>(row->Value) * StationScale, "", Red);
  }
}

}  // namespace fof2
