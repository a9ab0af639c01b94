// The monthly median builder: the years are read in parallel, taken up in ascending order, and
// the twelve files are replaced together once the whole run has succeeded.
#include "prepare/monthly_median_builder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "data/daily_record.h"
#include "data/data_directory.h"
#include "data/indices/index_table.h"
#include "data/input_file.h"
#include "data/median_file.h"
#include "prepare/usable_cpu_count.h"
#include "prepare/year_medians.h"
#include "storage/file_error.h"
#include "storage/file_set_replacement.h"
#include "storage/free_descriptors.h"
#include "storage/memory_stream.h"
#include "storage/worker_descriptors.h"
#include "text/messages.h"

namespace fof2 {

namespace {

using YearSink = std::function<void(const YearMedians&)>;

bool Cancelled(const MedianBuildOptions& options) {
  return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed);
}

// A worker holds one descriptor at a time, in a table of its own (see WorkerDescriptors), so the
// count is the CPUs the process may run on.
unsigned WorkerCount(unsigned requested, const YearSpan& years) {
  const unsigned wanted = requested != 0 ? requested : UsableCpuCount();
  return std::clamp(wanted, 1u, static_cast<unsigned>(years.Count()));
}

// A year's medians; running out of memory names the year and its index file.
// `daily` is the source of an index of indices.csv; null for one of the GFZ files.
YearMedians ComputeYear(const MedianBuildOptions& options, const DailyIndexSource* daily, int year,
                        const std::function<bool()>& stop) {
  try {
    if (daily) return ComputeYearMedians(options.roots, year, *daily, stop);
    return ComputeYearMedians(options.roots, year, options.study.index, stop);
  } catch (...) {
    RethrowNaming("reading " + std::to_string(year) + " (" +
                  (daily ? daily->tablePath : IndexFilePath(options.roots, year)) +
                  " and its record files)");
  }
}

void ForEachYearInSequence(const MedianBuildOptions& options, const DailyIndexSource* daily,
                           const YearSink& take) {
  const auto stop = [&] { return Cancelled(options); };
  for (int year = options.study.years.first; year <= options.study.years.last; ++year) {
    if (stop()) throw BuildCancelled();
    take(ComputeYear(options, daily, year, stop));
  }
  if (stop()) throw BuildCancelled();
}

// The outcome of one year as a worker leaves it.
struct YearSlot {
  bool done = false;
  std::optional<YearMedians> medians;
  std::exception_ptr error;
};

// Workers take the years in ascending order, each the next one not yet taken; the calling thread
// hands them on in year order, so that everything it does is what the sequential run does.
void ForEachYearInParallel(const MedianBuildOptions& options, const DailyIndexSource* daily,
                           unsigned workerCount, const YearSink& take) {
  std::mutex mutex;
  std::condition_variable ready;
  const int yearCount = options.study.years.Count();
  std::vector<YearSlot> slots(static_cast<std::size_t>(yearCount));
  std::atomic<int> nextYear{0};
  std::atomic<int> firstFailure{yearCount};  // no worker starts a year after a failed one
  std::atomic<bool> abandon{false};          // the calling thread has stopped waiting

  // A limit of open files that the workers on the shared table would pass together must not turn
  // record files into missing days.
  WorkerDescriptors descriptors(BoundedWorkerCount(workerCount, FreeDescriptorCount()));
  const auto stop = [&] { return abandon.load() || Cancelled(options); };
  const auto work = [&] {
    if (!descriptors.Enter()) return;
    for (;;) {
      const int i = nextYear.fetch_add(1);
      if (i >= yearCount || i > firstFailure.load() || stop()) return;
      YearSlot slot;
      try {
        slot.medians = ComputeYear(options, daily, options.study.years.first + i, stop);
      } catch (...) {
        slot.error = std::current_exception();
        int failed = firstFailure.load();
        while (i < failed && !firstFailure.compare_exchange_weak(failed, i)) {
        }
      }
      slot.done = true;
      {
        const std::lock_guard lock(mutex);
        slots[static_cast<std::size_t>(i)] = std::move(slot);
      }
      ready.notify_all();
    }
  };

  struct Workers {
    std::atomic<bool>& abandon;
    std::vector<std::thread> threads;
    ~Workers() {
      abandon = true;
      for (std::thread& t : threads) t.join();
    }
  } workers{abandon, {}};
  // A thread that cannot be started (a limit of processes, no memory for its stack) leaves the
  // work to those that could; with none, the calling thread does it alone.
  for (unsigned t = 0; t < workerCount; ++t) {
    try {
      workers.threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (workers.threads.empty()) {
    ForEachYearInSequence(options, daily, take);
    return;
  }

  for (std::size_t i = 0; i < slots.size(); ++i) {
    YearSlot slot;
    {
      std::unique_lock lock(mutex);
      // Woken by each finished year; the timeout makes a cancel felt while a year is read.
      while (!slots[i].done) {
        if (Cancelled(options)) throw BuildCancelled();
        ready.wait_for(lock, std::chrono::milliseconds(20));
      }
      slot = std::move(slots[i]);
    }
    if (slot.error) std::rethrow_exception(slot.error);
    if (Cancelled(options)) throw BuildCancelled();
    take(*slot.medians);
  }
  if (Cancelled(options)) throw BuildCancelled();
}

std::string IncompleteIndexLine(const std::string& indexPath, SolarIndex index) {
  return indexPath + ": " +
         TrFormat(
             "incomplete (it ends early or holds a non-number); the days it does not hold "
             "have no {1}",
             {Describe(index).plain});
}

// The records the month's file holds now; none when it is missing or cannot be read whole.
std::optional<int> YearsNow(const std::string& path) {
  const OpenedInput in = OpenInputFile(path);
  if (!in.file) return std::nullopt;
  try {
    return static_cast<int>(ScanMedianRecords(in.file.get(), path).records.size());
  } catch (const FileError&) {
    return std::nullopt;
  }
}

}  // namespace

std::string YearsChangeText(const MonthYearsChange& change) {
  const std::string after = std::to_string(change.after);
  const bool one = change.after == 1;
  const std::string text =
      change.before ? TrFormat(one ? "{1} → {2} year" : "{1} → {2} years",
                               {std::to_string(*change.before), after})
                    : TrFormat(one ? "no file → {1} year" : "no file → {1} years", {after});
  return MedianFileName(change.month) + ": " + text;
}

MonthlyMedianRebuild ComputeMonthlyMedians(std::vector<std::string>& log,
                                           const MedianBuildOptions& options) {
  // From before the first read to after the last rename: a second rebuild fails at once.
  auto lock = std::make_unique<FolderLock>(options.directory, options.notice);
  // The archive is read in one state: an import into it is refused until the reading is done,
  // and the reading is refused while an import writes.
  std::optional<FolderReadLock> records(std::in_place, DailyRecordFolder(options.roots));
  std::optional<FolderReadLock> indices(
      std::in_place, std::filesystem::path(IndexFilePath(options.roots, options.study.years.first))
                         .parent_path()
                         .string());
  std::array<std::string, 12> paths;
  std::array<std::optional<MemoryStream>, 12> contents;
  for (int month = 1; month <= 12; ++month) {
    paths[month - 1] = PathInDirectory(options.directory, MedianFileName(month));
    contents[month - 1].emplace();
  }

  // An index of indices.csv: its column, read under the lock.
  const bool isDaily = options.study.index.kind() == SolarIndex::Kind::Daily;
  IndexTable table;
  std::optional<DailyIndexSource> daily;
  if (isDaily) {
    const std::string tablePath = PathInDirectory(options.directory, std::string(IndexTableName));
    table = ReadIndexTable(options.directory);
    const IndexColumn* column = table.Find(options.study.index.dailyName());
    if (column == nullptr) {
      std::string names;
      for (const IndexColumn& c : table.columns) names += (names.empty() ? "" : ", ") + c.name;
      throw FileError(tablePath,
                      TrFormat("has no index {1} (its indices: {2}); import-index adds it",
                               {options.study.index.dailyName(),
                                names.empty() ? std::string(Tr("none")) : names}));
    }
    daily = DailyIndexSource{tablePath, &column->values};
  }
  const DailyIndexSource* source = daily ? &*daily : nullptr;

  int indexFilesOpened = 0;
  int linesWritten = 0;
  std::array<MonthYearsChange, 12> changes;
  const YearSink take = [&](const YearMedians& year) {
    log.push_back(year.indexPath);
    if (year.indexIncomplete)
      log.push_back(IncompleteIndexLine(year.indexPath, options.study.index));
    if (year.indexOpened) ++indexFilesOpened;
    if (options.notice) {
      for (const auto& [path, size] : year.oddRecords) {
        const std::string bytes = std::to_string(size);
        const std::string whole = std::to_string(DailyRecordFileSize);
        options.notice(path + ": " +
                       (size < static_cast<long long>(MinimumDailyRecordSize)
                            ? TrFormat("{1} bytes where a record has {2}; read as a day "
                                       "without values",
                                       {bytes, whole})
                            : TrFormat("{1} bytes where a record has {2}", {bytes, whole})));
      }
    }
    for (std::size_t m = 0; m < 12; ++m) {
      if (const std::optional<MonthMedians>& medians = year.months[m]) {
        WriteMedianLine(contents[m]->file(), paths[m], year.year, medians->F107, medians->Fof2,
                        isDaily);
        ++linesWritten;
        ++changes[m].after;
      }
    }
    if (options.yearDone) options.yearDone(year.year);
  };

  const unsigned workerCount = WorkerCount(options.threads, options.study.years);
  if (workerCount == 1) {
    ForEachYearInSequence(options, source, take);
  } else {
    ForEachYearInParallel(options, source, workerCount, take);
  }

  // Read: the archive may change again while the new files are written.
  records.reset();
  indices.reset();
  const YearSpan& years = options.study.years;
  const std::string first = std::to_string(years.first);
  const std::string last = std::to_string(years.last);
  const std::string folder =
      std::filesystem::path(IndexFilePath(options.roots, years.first)).parent_path().string();
  if (indexFilesOpened == 0 && daily) {
    throw FileError(daily->tablePath,
                    TrFormat("has no {1} value in {2} to {3}; the monthly median files were not "
                             "changed",
                             {options.study.index.dailyName(), first, last}));
  }
  if (indexFilesOpened == 0) {
    throw FileError(folder, TrFormat("not one index file (gfz_{1}.dat to gfz_{2}.dat) could be "
                                     "opened; the monthly median files were not changed",
                                     {first, last}));
  }
  // Twelve empty files are never a useful rebuild: an archive without a single month of data (a
  // garbled index, records elsewhere) must not wipe out the files it was meant to renew.
  if (linesWritten == 0) {
    const SolarIndexInfo& index = Describe(options.study.index);
    const std::string plain(index.plain);
    const std::string value =
        TrFormat(index.zeroIsValue ? "an {1} value" : "a positive {1}", {plain});
    throw FileError(folder,
                    TrFormat("no month of {1} to {2} has both {3} and a positive fof2 value "
                             "in the archives; the monthly median files were not changed",
                             {first, last, value}));
  }

  std::vector<NewFileContent> files;
  for (std::size_t m = 0; m < 12; ++m) files.push_back({paths[m], contents[m]->Take()});
  // The study's choices go with the files they were made with.
  NewFileContent config{PathInDirectory(options.directory, std::string(StudyConfigName)), ""};
  if (options.study.IsDefault()) {
    config.remove = true;
  } else {
    config.text = StudyConfigText(options.study);
  }
  files.push_back(std::move(config));
  for (std::size_t m = 0; m < 12; ++m) {
    changes[m].month = static_cast<int>(m) + 1;
    changes[m].before = YearsNow(paths[m]);
  }
  auto replacement = std::make_unique<FileSetReplacement>(*lock, files, options.notice);
  if (Cancelled(options)) throw BuildCancelled();
  return MonthlyMedianRebuild(std::move(lock), std::move(replacement), changes);
}

}  // namespace fof2
