// From the slot table to record files, the month summary and the audit of every choice.
#include "prepare/ionosonde_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <system_error>

#include "data/daily_record.h"
#include "prepare/import_log.h"
#include "prepare/record_files.h"
#include "prepare/usable_cpu_count.h"
#include "storage/created_folders.h"
#include "storage/file_error.h"
#include "storage/file_set_replacement.h"
#include "storage/folder_lock.h"
#include "text/messages.h"

namespace fof2 {

namespace {

namespace fs = std::filesystem;

constexpr unsigned MaxWriters = 14;

// The days to look at: every day the rows covered, and any day a slot reached beyond them.
std::pair<std::int64_t, std::int64_t> DaySpan(const SlotTable& table) {
  std::int64_t first = table.firstDay(), last = table.lastDay();
  for (const auto& [day, slots] : table.days()) {
    first = std::min(first, day);
    last = std::max(last, day);
  }
  return {first, last};
}

// "YYYYMMDD.dbi" of a date of the archive's years, digit by digit: a formatted print for each of
// tens of thousands of records took a few milliseconds.
constexpr std::size_t RecordNameSize = 12;
std::array<char, RecordNameSize> RecordName(const CivilDate& date) {
  std::array<char, RecordNameSize> name{'0', '0', '0', '0', '0', '0', '0', '0', '.', 'd', 'b', 'i'};
  const int number = date.year * 10000 + date.month * 100 + date.day;
  for (int i = 7, rest = number; i >= 0; --i, rest /= 10)
    name[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
  return name;
}

const DaySlots* SlotsOf(const SlotTable& table, std::int64_t day) {
  const auto found = table.days().find(day);
  return found == table.days().end() ? nullptr : &found->second;
}

// The picks CSV of a selection: a header, then one row per slot of every day from the first to
// the last, in day and hour order:
// local_day,hour,target_ut,sample_ut,score,mhz,khz (empty sample fields and kHz 0 for no sample).
std::string PicksCsv(const SlotTable& table, const SelectionRules& rules) {
  std::string text = "local_day,hour,target_ut,sample_ut,score,mhz,khz\n";
  if (table.empty()) return text;
  const auto [first, last] = DaySpan(table);
  for (std::int64_t day = first; day <= last; ++day) {
    const DaySlots* slots = SlotsOf(table, day);
    const std::string date = FormatDate(CivilFromDays(day));
    for (std::size_t k = 0; k < SlotsPerDay; ++k) {
      text += date + ',' + std::to_string(rules.hours[k]) + ',' +
              FormatIsoTime(SlotTime(day, rules.hours[k], rules)) + ',';
      const Candidate* chosen = slots && slots->slots[k].present ? &slots->slots[k] : nullptr;
      if (chosen == nullptr) {
        text += ",,,0\n";
        continue;
      }
      text += FormatIsoTime(chosen->time) + ',';
      if (chosen->score != NoScore) text += std::to_string(chosen->score);
      text += ',';
      text += chosen->value.view();
      text += ',' + std::to_string(chosen->kilohertz) + '\n';
    }
  }
  return text;
}

// A picks file replaces an existing file only when forced, and never one of the inputs.
void RefusePicksPath(const IonosondeImportRequest& request) {
  struct stat picks {};
  if (::lstat(request.picksPath.c_str(), &picks) != 0) return;
  // Also through a link: the link is refused as a target anyway, but the message names the input.
  struct stat reached {};
  const bool reaches = ::stat(request.picksPath.c_str(), &reached) == 0;
  for (const std::string& input : request.series.files) {
    struct stat in {};
    if (reaches && ::stat(input.c_str(), &in) == 0 && in.st_dev == reached.st_dev &&
        in.st_ino == reached.st_ino) {
      throw FileError(
          request.picksPath,
          TrFormat("is the input {1}; the picks are never written over an input", {input}));
    }
  }
  if (!request.force) {
    throw FileError(request.picksPath,
                    std::string(Tr("already exists; an import replaces it only with --force")));
  }
}

}  // namespace

namespace {

// A time offset as exact seconds: "-18000s", "19800.5s".
std::string SecondsText(Micros micros) {
  const Micros whole = micros / 1'000'000;
  const Micros part = micros % 1'000'000;
  std::string text;
  if (micros < 0 && whole == 0) text.append("-");
  text.append(std::to_string(whole));
  if (part != 0) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06lld", static_cast<long long>(part < 0 ? -part : part));
    std::string fraction(digits);
    while (fraction.ends_with('0')) fraction.pop_back();
    text.append(".").append(fraction);
  }
  return text.append("s");
}

// What selected the records, for the import log: "key=value" pairs separated by "; ". Appended
// piece by piece: GCC 12 warns of a false overlap in "…" + std::string.
std::string SettingsOf(const IonosondeImportRequest& request) {
  const IonosondeSeriesRequest& series = request.series;
  std::string text;
  const auto add = [&text](std::string_view key, const std::string& value) {
    if (!text.empty()) text.append("; ");
    text.append(key).append("=").append(value);
  };
  std::string format = "?";
  for (const char* name : {"giro", "spidr", "csv", "aswfc", "iiwg"}) {
    if (FindIonosondeFormat(name) == series.format) format = name;
  }
  std::string hours;
  for (const int hour : series.rules.hours) {
    if (!hours.empty()) hours.append(",");
    hours.append(std::to_string(hour));
  }
  add("format", format);
  add("utc-offset", SecondsText(series.rules.utcOffset));
  add("station", series.station);
  add("hours", hours);
  add("window", SecondsText(series.rules.window));
  add("min-score", std::to_string(series.rules.minScore));
  add("accept-unknown-score", series.rules.acceptUnknownScore ? "yes" : "no");
  if (format == "aswfc" || format == "iiwg") {
    add("drop-qualifiers", series.dropQualifiers);
    add("first-year", std::to_string(series.firstYear));
    add("source-offset", SecondsText(series.sourceOffset));
  }
  add("overview-hour", request.overviewHour ? std::to_string(*request.overviewHour) : "");
  add("force", request.force ? "yes" : "no");
  return text;
}

// The inputs' sizes and digests for the log, taken on a thread of their own while the rows are
// read and the records written: the SHA-256 of a long series takes longer than reading its rows.
// An import that fails stops them rather than wait for them.
class InputDigests {
 public:
  explicit InputDigests(const std::vector<std::string>& files) {
    const auto digests = [this, files] {
      std::vector<ImportedInput> inputs;
      for (const std::string& path : files) inputs.push_back(DigestOfFile(path, &stop_));
      return inputs;
    };
    try {
      future_ = std::async(std::launch::async, digests);
    } catch (const std::system_error&) {  // no thread to be had: taken when needed
      future_ = std::async(std::launch::deferred, digests);
    }
  }
  ~InputDigests() {
    stop_ = true;
    if (future_.valid() &&
        future_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
      future_.wait();
  }
  InputDigests(const InputDigests&) = delete;
  InputDigests& operator=(const InputDigests&) = delete;

  std::vector<ImportedInput> Take() { return future_.get(); }

 private:
  std::atomic<bool> stop_{false};
  std::future<std::vector<ImportedInput>> future_;
};

}  // namespace

IonosondeImportResult ImportIonosonde(const IonosondeImportRequest& request) {
  const SelectionRules& rules = request.series.rules;
  InputDigests digests(request.series.files);
  const IonosondeSeries series = ReadIonosondeSeries(request.series);

  std::optional<std::size_t> overviewSlot;
  if (request.overviewHour) {
    const auto found = std::find(rules.hours.begin(), rules.hours.end(), *request.overviewHour);
    if (found != rules.hours.end()) {
      overviewSlot = static_cast<std::size_t>(found - rules.hours.begin());
    }
  }

  IonosondeImportResult result;
  result.rows = series.rows;
  result.samples = series.samples;
  result.droppedByLetter = series.droppedByLetter;
  result.timesOfManyValues = series.timesOfManyValues;
  result.otherRecords = series.otherRecords;
  std::vector<RecordFile> files;
  files.reserve(series.table.days().size());
  std::map<std::pair<int, int>, ImportedMonth> months;
  const auto [first, last] = DaySpan(series.table);
  int folderYear = 0;
  std::string folder;
  for (std::int64_t day = first; day <= last; ++day) {
    const CivilDate date = CivilFromDays(day);
    ImportedMonth& month = months[{date.year, date.month}];
    month.year = date.year;
    month.month = date.month;
    const DaySlots* slots = SlotsOf(series.table, day);
    DailyRecord record;
    record.Year = static_cast<std::int16_t>(date.year);
    record.Month = static_cast<std::int16_t>(date.month);
    record.Day = static_cast<std::int16_t>(date.day);
    bool any = false;
    for (std::size_t k = 0; k < SlotsPerDay; ++k) {
      const bool present = slots && slots->slots[k].present;
      record.Fof2Values[k] = static_cast<std::int16_t>(present ? slots->slots[k].kilohertz : 0);
      any = any || present;
      ++(present ? month.slotsFilled : month.slotsEmpty);
    }
    if (slots) month.refusedByScore += slots->refusedByScore;
    // The overview is drawn in hundredths of a MHz, beside the station values (× 100).
    if (overviewSlot)
      record.OverviewValue = OverviewFromKilohertz(record.Fof2Values[*overviewSlot]);
    if (!any) continue;  // the builder reads a missing day as a day without values
    ++month.daysWritten;
    // The year's folder once per year, then only the name: formatting every path whole was a
    // tenth of a long import's time.
    if (date.year != folderYear) {
      const std::string path = DailyRecordPath(request.roots, date.year, date.month, date.day);
      folder = path.substr(0, path.rfind('/') + 1);
      folderYear = date.year;
    }
    std::string path;
    path.reserve(folder.size() + RecordNameSize);
    path.append(folder).append(RecordName(date).data(), RecordNameSize);
    files.push_back({std::move(path), record});
  }
  for (const auto& [key, month] : months) result.months.push_back(month);

  result.recordsWritten = static_cast<std::int64_t>(files.size());
  if (!files.empty()) {
    result.firstRecord = files.front().path;
    result.lastRecord = files.back().path;
  }

  // One import at a time in an archive: the check for existing records and the writing happen
  // under the lock of the record folder, so two imports at once cannot both find a day absent.
  const fs::path recordFolder =
      fs::path(DailyRecordPath(request.roots, 2000, 1, 1)).parent_path().parent_path();
  const std::vector<fs::path> created = CreateFolders(recordFolder);
  try {
    const FolderLock lock(recordFolder.string());
    if (!request.force) RefuseExisting(files);
    // The picks are staged first (a picks file that cannot be written stops the import before
    // the archive changes) and put in place after the records: a failed import leaves none.
    std::optional<FolderLock> picksLock;
    std::optional<NewFileContent> picksFile;
    std::optional<FileSetReplacement> picks;
    if (!request.picksPath.empty()) {
      RefusePicksPath(request);
      picksFile.emplace(NewFileContent{request.picksPath, PicksCsv(series.table, rules)});
      const fs::path folder = fs::path(request.picksPath).parent_path();
      std::error_code error;
      const FolderLock* held = &lock;
      if (!fs::equivalent(folder.empty() ? fs::path(".") : folder, recordFolder, error)) {
        held = &picksLock.emplace(folder.empty() ? std::string(".") : folder.string());
      }
      picks.emplace(*held, std::span(&*picksFile, 1));
    }
    // The log is checked before the archive changes (a log that is not one stops the import
    // there). The run's line is made once the records are on the disk and the inputs' digests
    // are in (they are taken while the disk writes); a digest that fails takes the records back
    // as a failed write does. It is put in place last.
    ImportRun run{
        std::time(nullptr), request.commandLine, result.recordsWritten, SettingsOf(request), {}};
    const std::string logPath = (recordFolder / std::string(ImportLogName)).string();
    const std::string log = ReadImportLog(logPath);
    CheckImportLog(log, logPath);
    // The report is out before the first record is written: one that cannot be written stops
    // the import with the archive as it was.
    if (request.beforeWriting) request.beforeWriting(result);
    NewFileContent logFile{logPath, {}};
    WriteRecordFiles(recordFolder.string(), files, std::min(UsableCpuCount(), MaxWriters), [&] {
      run.inputs = digests.Take();
      for (ImportedInput& input : run.inputs) input.rows = result.rows;
      logFile.text = AppendedImportLog(log, run, logPath);
    });
    if (picks) picks->Commit();
    if (!files.empty()) ReplaceFiles(lock, std::span(&logFile, 1));
    if (files.empty()) RemoveFolders(created);  // an import of no record leaves no folder
  } catch (...) {
    RemoveFolders(created);  // only while empty
    throw;
  }
  return result;
}

}  // namespace fof2
