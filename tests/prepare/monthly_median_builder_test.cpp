// The monthly median builder end to end on small archives: the exact bytes of the twelve files and
// the log, the record files it opens, the parallel run against the sequential one, and the old
// files left as they were by a run that fails or is cancelled.
#include "prepare/monthly_median_builder.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/median_file.h"
#include "data/year_span.h"
#include "storage/file_error.h"
#include "storage/file_set_replacement.h"
#include "storage/folder_lock.h"
#include "support/archive_fixtures.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

using test::ReadFile;
using test::WriteFile;
using test::WriteIndexFile;
using test::WriteRecord;

constexpr float None = -1.0f;

// The record files opened in a folder while it is watched (inotify), by name.
class OpenWatch {
 public:
  explicit OpenWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_OPEN) < 0) {
      ADD_FAILURE() << "cannot watch " << folder;
    }
  }
  ~OpenWatch() { close(fd_); }
  std::set<std::string> Opened() {
    std::set<std::string> names;
    alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        if (event->len > 0) names.insert(event->name);
        p += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int fd_;
};

// A tiny archive whose every line can be worked out by hand:
// 1948 (leap): January F10.7 70, 80, 90 on days 1, 3, 4 -> 90 (n = 3: the largest); fof2 from
//   day 2 (whose F10.7 is -1) 5.0, 6.0, 8.0 and day 5 7.0 -> 7.0, day 3 all values <= 0 adds
//   nothing. February: F10.7 only on the 29th (150.5, one value) with the 29th's record 12.34.
//   March: the 61st index row 100.0 and fof2 7.25, printed " 7.2" (exact tie, to even). April: no
//   positive F10.7 (zeros and -1) although a record exists -> no line. May: F10.7 without records.
// 1949: February has 28 rows: 200 on the 28th, 65 on 1 March (the 60th row); a record of the 29th
//   (20.0) lies there and must not be looked for; March's fof2 3.0 and 3.5 -> 3.5.
// 1950: an index file but no record folder. 1951: an index file that ends after June.
// 2023: 31 December. 1947 and 2024 lie outside the span and must not be read.
class TinyArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteIndexFile(roots, 1948, [](int month, int day) {
      if (month == 1) return day == 1 ? 70.0f : day == 3 ? 80.0f : day == 4 ? 90.0f : None;
      if (month == 2) return day == 29 ? 150.5f : None;
      if (month == 3) return day == 1 ? 100.0f : None;
      if (month == 4) return day % 2 == 0 ? 0.0f : -1.0f;
      if (month == 5) return day == 20 ? 120.0f : None;
      return None;
    });
    WriteRecord(roots, 1948, 1, 2, {5000, -1, 6000, 0, 8000});
    WriteRecord(roots, 1948, 1, 3, {0, -1, 0, -5, 0});
    WriteRecord(roots, 1948, 1, 5, {7000, 0, 0, 0, 0});
    WriteRecord(roots, 1948, 2, 29, {12340, 0, 0, 0, 0});
    WriteRecord(roots, 1948, 3, 1, {7250, 0, 0, 0, 0});
    WriteRecord(roots, 1948, 4, 10, {15000, 15000, 0, 0, 0});

    WriteIndexFile(roots, 1949, [](int month, int day) {
      if (month == 2 && day == 28) return 200.0f;
      if (month == 3 && day == 1) return 65.0f;
      return None;
    });
    WriteRecord(roots, 1949, 2, 28, {4000, 0, 0, 0, 0});
    WriteRecord(roots, 1949, 2, 29, {20000, 0, 0, 0, 0});
    WriteRecord(roots, 1949, 3, 1, {3000, 3500, 0, 0, 0});

    WriteIndexFile(roots, 1950, [](int, int) { return 100.0f; });
    WriteIndexFile(
        roots, 1951,
        [](int month, int day) {
          return month == 1 && day == 1 ? 80.0f : month == 6 ? 90.0f : None;
        },
        181);
    WriteRecord(roots, 1951, 1, 15, {5500, 0, 0, 0, 0});
    WriteRecord(roots, 1951, 6, 15, {6600, 0, 0, 0, 0});
    WriteRecord(roots, 1951, 7, 15, {6600, 0, 0, 0, 0});

    WriteIndexFile(roots, 2023,
                   [](int month, int day) { return month == 12 && day == 31 ? 140.0f : None; });
    WriteRecord(roots, 2023, 12, 31, {9100, 0, 0, 0, 0});

    for (const int outside : {1947, 2024}) {
      WriteIndexFile(roots, outside, [](int, int) { return 100.0f; });
      WriteRecord(roots, outside, 1, 1, {5000, 0, 0, 0, 0});
    }
    std::filesystem::create_directories(out);
  }

  std::string OutFile(int month) const { return out + "/" + MedianFileName(month); }

  MedianBuildOptions Options(unsigned threads) const {
    MedianBuildOptions options;
    options.roots = roots;
    options.directory = out;
    options.threads = threads;
    return options;
  }

  // Old content in every file, so that a run that must not change them can be checked.
  void WriteOldFiles() const {
    for (int month = 1; month <= 12; ++month) {
      WriteFile(OutFile(month), "1990 100.0  5.0\n" + std::to_string(month) + "\n");
    }
  }
  // `except`: a month whose file was taken away by the test.
  void ExpectOldFiles(int except = 0) const {
    for (int month = 1; month <= 12; ++month) {
      if (month == except) continue;
      EXPECT_EQ(ReadFile(OutFile(month)), "1990 100.0  5.0\n" + std::to_string(month) + "\n")
          << MedianFileName(month);
    }
    std::set<std::string> expected;
    for (int month = 1; month <= 12; ++month) expected.insert(MedianFileName(month));
    EXPECT_EQ(test::NamesIn(out), expected) << "a temporary was left behind";
    for (const std::string& name : test::NamesIn(out)) {
      if (std::filesystem::is_directory(out + "/" + name)) {
        EXPECT_TRUE(std::filesystem::is_empty(out + "/" + name)) << name;
      }
    }
  }

  test::TempDir dir;
  ArchiveRoots roots = test::RootsIn(dir.path());
  std::string out = dir / "out";
};

const std::map<int, std::string> kExpectedFiles = {
    {1, "1948  90.0  7.0\n1951  80.0  5.5\n"},
    {2, "1948 150.5 12.3\n1949 200.0  4.0\n"},
    {3, "1948 100.0  7.2\n1949  65.0  3.5\n"},
    {6, "1951  90.0  6.6\n"},
    {12, "2023 140.0  9.1\n"},
};

// The runs are named by their thread count; 0 asks for one thread per core.
std::string WorkerCountName(const ::testing::TestParamInfo<unsigned>& info) {
  return info.param == 0 ? "ThreadPerCore" : "Threads" + std::to_string(info.param);
}

class TinyArchiveRun : public TinyArchive, public ::testing::WithParamInterface<unsigned> {};

TEST_P(TinyArchiveRun, WritesTheExpectedLinesAndLog) {
  // An old file is replaced even by an empty one.
  WriteFile(OutFile(5), "1990 100.0  5.0\n");
  std::vector<std::string> log = {"earlier line"};
  std::vector<int> done;
  MedianBuildOptions options = Options(GetParam());
  options.yearDone = [&](int year) { done.push_back(year); };
  ComputeMonthlyMedians(log, options).Commit();

  for (int month = 1; month <= 12; ++month) {
    const auto expected = kExpectedFiles.find(month);
    EXPECT_EQ(ReadFile(OutFile(month)), expected == kExpectedFiles.end() ? "" : expected->second)
        << MedianFileName(month);
  }

  // The log is appended to: each year's index path in year order, and after 1951's a line saying
  // that its file ended early.
  ASSERT_EQ(log.size(), 1u + YearCount + 1u);
  EXPECT_EQ(log[0], "earlier line");
  std::size_t line = 1;
  for (int year = FirstYear; year <= LastYear; ++year) {
    EXPECT_EQ(log[line++], IndexFilePath(roots, year));
    if (year == 1951) {
      EXPECT_TRUE(log[line].starts_with(IndexFilePath(roots, 1951) + ": incomplete")) << log[line];
      ++line;
    }
  }

  std::vector<int> allYears;
  for (int year = FirstYear; year <= LastYear; ++year) allYears.push_back(year);
  EXPECT_EQ(done, allYears);
  EXPECT_EQ(test::NamesIn(out).size(), 12u) << "only the twelve files, no temporary";
}

INSTANTIATE_TEST_SUITE_P(SequentialAndParallel, TinyArchiveRun, ::testing::Values(1u, 4u, 0u),
                         WorkerCountName);

// Which record files are opened: none of a month without a positive F10.7, the 29 February only
// in a leap year.
TEST_F(TinyArchive, OpensNoRecordOfAMonthWithoutFluxNorOfA29FebruaryInACommonYear) {
  OpenWatch watch1948(std::filesystem::path(DailyRecordPath(roots, 1948, 1, 1)).parent_path());
  OpenWatch watch1949(std::filesystem::path(DailyRecordPath(roots, 1949, 1, 1)).parent_path());
  std::vector<std::string> log;
  ComputeMonthlyMedians(log, Options(1)).Commit();

  const std::set<std::string> opened1948 = watch1948.Opened();
  EXPECT_TRUE(opened1948.contains("19480229.dbi"));
  EXPECT_TRUE(opened1948.contains("19480102.dbi"));
  EXPECT_FALSE(opened1948.contains("19480410.dbi")) << "April has no positive F10.7";
  const std::set<std::string> opened1949 = watch1949.Opened();
  EXPECT_TRUE(opened1949.contains("19490228.dbi"));
  EXPECT_FALSE(opened1949.contains("19490229.dbi")) << "1949 has no 29 February";
}

// The new set is computed in full before anything is replaced: what it would change can be asked
// about, and a set that is not committed leaves every file as it was.
TEST_F(TinyArchive, ComputedSetReplacesNothingUntilCommittedAndSaysWhatChanges) {
  WriteOldFiles();
  std::filesystem::remove(OutFile(7));
  std::string tooLong;  // a file the reader refuses: no count to show
  for (int k = 0; k <= MaxMedianRecords; ++k) tooLong += std::to_string(1900 + k) + " 70.0 5.0\n";
  WriteFile(OutFile(9), tooLong);
  WriteFile(OutFile(10), "1990 100.0  5.0\n1991 100.0  5.0\n1992 100");  // two whole records
  std::vector<std::string> log;
  {
    const MonthlyMedianRebuild dropped = ComputeMonthlyMedians(log, Options(1));
    EXPECT_EQ(ReadFile(OutFile(1)), "1990 100.0  5.0\n1\n");
  }
  EXPECT_EQ(ReadFile(OutFile(1)), "1990 100.0  5.0\n1\n") << "a dropped set changes nothing";

  MonthlyMedianRebuild rebuild = ComputeMonthlyMedians(log, Options(1));
  // The old files hold one record each (their second line is a lone number, no record).
  const std::array<std::optional<int>, 12> before = {
      1, 1, 1, 1, 1, 1, std::nullopt, 1, std::nullopt, 2, 1, 1};
  const std::array<int, 12> after = {2, 2, 2, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  for (int m = 0; m < 12; ++m) {
    SCOPED_TRACE(m + 1);
    EXPECT_EQ(rebuild.Changes()[m].month, m + 1);
    EXPECT_EQ(rebuild.Changes()[m].before, before[m]);
    EXPECT_EQ(rebuild.Changes()[m].after, after[m]);
  }
  EXPECT_EQ(YearsChangeText(rebuild.Changes()[0]), "fof2_f107_01.dat: 1 → 2 years");
  EXPECT_EQ(YearsChangeText(rebuild.Changes()[6]), "fof2_f107_07.dat: no file → 0 years");
  EXPECT_EQ(YearsChangeText(rebuild.Changes()[5]), "fof2_f107_06.dat: 1 → 1 year");
  EXPECT_EQ(ReadFile(OutFile(2)), "1990 100.0  5.0\n2\n");

  rebuild.Commit();
  for (int month = 1; month <= 12; ++month) {
    const auto expected = kExpectedFiles.find(month);
    EXPECT_EQ(ReadFile(OutFile(month)), expected == kExpectedFiles.end() ? "" : expected->second)
        << MedianFileName(month);
  }
}

// A record of the wrong size (one cut short by a power cut) is told, with what is made of it; the
// medians are those of the whole records.
TEST_F(TinyArchive, ARecordOfTheWrongSizeIsTold) {
  const std::string empty = DailyRecordPath(roots, 1951, 1, 16);
  const std::string longer = DailyRecordPath(roots, 1951, 1, 17);
  WriteFile(empty, "");
  WriteFile(longer, test::RecordBytes(1951, 1, 17, {0, 0, 0, 0, 0}, 3000));
  std::vector<std::string> notices;
  MedianBuildOptions options = Options(4);
  options.notice = [&](const std::string& notice) { notices.push_back(notice); };
  std::vector<std::string> log;
  ComputeMonthlyMedians(log, options).Commit();
  EXPECT_EQ(notices, (std::vector<std::string>{
                         empty + ": 0 bytes where a record has 2512; read as a day without values",
                         longer + ": 3000 bytes where a record has 2512"}));
  EXPECT_EQ(ReadFile(OutFile(1)), kExpectedFiles.at(1));
}

// An import holds the record or the index folder while it writes: the build refuses at once and
// changes nothing, and an import started during the reading is refused until the build is done.
TEST_F(TinyArchive, ABuildAndAnImportOfTheArchiveDoNotInterleave) {
  WriteOldFiles();
  const std::string before = ReadFile(OutFile(1));
  const std::string indexFolder =
      std::filesystem::path(IndexFilePath(roots, FirstYear)).parent_path().string();
  for (const std::string& folder : {DailyRecordFolder(roots), indexFolder}) {
    SCOPED_TRACE(folder);
    std::optional<FolderLock> import;
    import.emplace(folder);
    std::vector<std::string> log;
    try {
      ComputeMonthlyMedians(log, Options(4)).Commit();
      ADD_FAILURE() << "built during an import";
    } catch (const FolderBeingWritten& busy) {
      EXPECT_EQ(std::string(busy.what()), folder +
                                              " is being written by another run (an import); "
                                              "try again when it has finished");
    }
    EXPECT_EQ(ReadFile(OutFile(1)), before);
    import.reset();
  }

  std::vector<std::string> log;
  MedianBuildOptions options = Options(4);
  int refused = 0;
  options.yearDone = [&](int) {
    for (const std::string& folder : {DailyRecordFolder(roots), indexFolder}) {
      try {
        const FolderLock import(folder);
      } catch (const FolderBeingRead&) {
        ++refused;
      }
    }
  };
  ComputeMonthlyMedians(log, options).Commit();
  EXPECT_EQ(refused, 2 * YearCount);
  EXPECT_NO_THROW(FolderLock import(DailyRecordFolder(roots)));
  EXPECT_NE(ReadFile(OutFile(1)), before);
}

TEST_F(TinyArchive, RemovesTemporariesOfAKilledRun) {
  // Of the earlier naming and of this one.
  WriteFile(out + "/.fof2_f107_03.dat.partial", "half a file");
  WriteFile(out + "/.fof2_f107_03.dat.4242-0000abcd.new", "half a file");
  std::vector<std::string> log;
  ComputeMonthlyMedians(log, Options(1)).Commit();
  EXPECT_EQ(test::NamesIn(out).size(), 12u);
  EXPECT_EQ(ReadFile(OutFile(3)), kExpectedFiles.at(3));
}

class FailedRun : public TinyArchive, public ::testing::WithParamInterface<unsigned> {};

// A file that cannot be replaced (here a folder in the place of July's file) fails the run
// before any file changes.
TEST_P(FailedRun, LeavesTheOldFilesWhenOneCannotBeReplaced) {
  WriteOldFiles();
  std::filesystem::remove(OutFile(7));
  std::filesystem::create_directory(OutFile(7));
  std::vector<std::string> log;
  try {
    ComputeMonthlyMedians(log, Options(GetParam())).Commit();
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), OutFile(7)) << error.what();
  }
  ExpectOldFiles(7);
}

TEST_P(FailedRun, LeavesTheOldFilesWhenCancelledBetweenYears) {
  WriteOldFiles();
  std::atomic<bool> cancel{false};
  std::vector<int> done;
  MedianBuildOptions options = Options(GetParam());
  options.cancel = &cancel;
  options.yearDone = [&](int year) {
    done.push_back(year);
    if (year == 1950) cancel = true;
  };
  std::vector<std::string> log;
  EXPECT_THROW(ComputeMonthlyMedians(log, options).Commit(), BuildCancelled);
  EXPECT_EQ(done, (std::vector<int>{1948, 1949, 1950}));
  ExpectOldFiles();
}

TEST_P(FailedRun, LeavesTheOldFilesWhenCancelledBeforeTheStart) {
  WriteOldFiles();
  std::atomic<bool> cancel{true};
  MedianBuildOptions options = Options(GetParam());
  options.cancel = &cancel;
  bool anyYearDone = false;
  options.yearDone = [&](int) { anyYearDone = true; };
  std::vector<std::string> log;
  EXPECT_THROW(ComputeMonthlyMedians(log, options).Commit(), BuildCancelled);
  EXPECT_FALSE(anyYearDone);
  ExpectOldFiles();
}

// An archive that is not there (a drive not mounted, a wrong root) must not empty the files.
TEST_P(FailedRun, WithoutAnyIndexFileChangesNothingAndNamesTheFolder) {
  WriteOldFiles();
  MedianBuildOptions options = Options(GetParam());
  options.roots.driveD = dir / "not-mounted";
  const std::string folder = options.roots.driveD + "/2024/zelvar.v53/ggf/gfz";
  std::vector<std::string> log;
  try {
    ComputeMonthlyMedians(log, options).Commit();
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), folder);
    EXPECT_NE(std::string(error.what()).find(folder), std::string::npos) << error.what();
  }
  EXPECT_EQ(log.size(), static_cast<std::size_t>(YearCount)) << "every path tried is logged";
  ExpectOldFiles();
}

TEST_P(FailedRun, IntoAMissingFolderCreatesNothing) {
  MedianBuildOptions options = Options(GetParam());
  options.directory = dir / "no-such-folder";
  std::vector<std::string> log;
  EXPECT_THROW(ComputeMonthlyMedians(log, options).Commit(), FileError);
  EXPECT_FALSE(std::filesystem::exists(options.directory));
}

INSTANTIATE_TEST_SUITE_P(SequentialAndParallel, FailedRun, ::testing::Values(1u, 4u),
                         WorkerCountName);

// A generated archive over the whole span: every run, whatever its number of threads, writes the
// bytes and the log of the sequential run.
TEST(MonthlyMedianBuilder, ParallelRunsWriteWhatTheSequentialRunWrites) {
  test::TempDir dir;
  const ArchiveRoots roots = test::RootsIn(dir.path());
  unsigned state = 12345;
  const auto next = [&state](unsigned range) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % range;
  };
  for (int year = FirstYear; year <= LastYear; ++year) {
    if (year % 9 == 4) continue;  // no index file
    const int days = year % 11 == 5 ? 200 : 366;
    WriteIndexFile(
        roots, year,
        [&](int, int) {
          return next(5) == 0 ? -1.0f : 60.0f + static_cast<float>(next(1900)) / 10.0f;
        },
        days);
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 6; ++day) {
        if (next(3) == 0) continue;
        std::array<std::int16_t, 5> values{};
        for (auto& v : values) v = static_cast<std::int16_t>(static_cast<int>(next(16000)) - 1000);
        WriteRecord(roots, year, month, day, values);
      }
    }
  }

  std::map<unsigned, std::vector<std::string>> files;
  std::map<unsigned, std::vector<std::string>> logs;
  for (const unsigned threads : {1u, 3u, 8u, 0u}) {
    const std::string out = dir / ("out" + std::to_string(threads));
    std::filesystem::create_directories(out);
    MedianBuildOptions options;
    options.roots = roots;
    options.directory = out;
    options.threads = threads;
    ComputeMonthlyMedians(logs[threads], options).Commit();
    for (int month = 1; month <= 12; ++month) {
      files[threads].push_back(ReadFile(out + "/" + MedianFileName(month)));
    }
  }
  EXPECT_GT(files[1][0].size(), 30u * 16u) << "the archive should give lines to compare";
  EXPECT_GT(logs[1].size(), static_cast<std::size_t>(YearCount)) << "incomplete years are logged";
  for (const unsigned threads : {3u, 8u, 0u}) {
    EXPECT_EQ(files[threads], files[1]) << threads << " threads";
    EXPECT_EQ(logs[threads], logs[1]) << threads << " threads";
  }
}

}  // namespace
}  // namespace fof2
