// The monthly median builder over a study's own span and index, with hand-computed medians, and
// the study.conf it writes or removes with the twelve files.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/median_file.h"
#include "data/study_config.h"
#include "prepare/monthly_median_builder.h"
#include "storage/file_error.h"
#include "support/archive_fixtures.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

using test::ReadFile;
using test::SolarDay;
using test::WriteFile;
using test::WriteRecord;
using test::WriteSolarIndexFile;

// 1956, 1959, 1961 and 1963 have no index file. Each year with a file has a record of fof2 on the
// 10th of January (and 1957 of February, March and December too).
// 1957: observed F10.7 119 and adjusted 120 every day. SN: January 0 on days 1-20, 5 after (the
//   15th largest of 31 is 0); February 0 on days 1-4, 7 on the 5th, none after (the 2nd largest of
//   5 is 0); March 0 every day; December none.
//   F10.7P: up to November every window holds 41 or more days of 119: 119. December's windows
//   reach into 1958 (200 every day): on day d the 81 days hold 72 − d days of 119 and 9 + d of
//   200, mean 128 + d, F10.7P (119 + 128 + d) / 2, the 15th largest of 31 (d = 17) 132.
// 1958: observed 200, adjusted 201, SN 50 every day. F10.7P in January: 41 − d days of 1957 and
//   40 + d of 1958, mean 159 + d, F10.7P 179.5 + d / 2, the median (d = 17) 188.
// 1960: observed 150 on the first 40 days of the year only: no January day has 41 in its window.
// 1962: observed 150 on the first 41 days: every January day has exactly 41.
// 2025: observed 90 every day, beyond 2023. 1939: a file before every span below.
class StudyArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSolarIndexFile(roots, 1957, [](int month, int day) {
      int sn = 3;
      if (month == 1) sn = day <= 20 ? 0 : 5;
      if (month == 2) sn = day <= 4 ? 0 : day == 5 ? 7 : -1;
      if (month == 3) sn = 0;
      if (month == 12) sn = -1;
      return SolarDay{sn, 119.0f, 120.0f};
    });
    for (const int month : {1, 2, 3, 12}) WriteRecord(roots, 1957, month, 10, {5000, 0, 0, 0, 0});
    WriteSolarIndexFile(roots, 1958, [](int, int) { return SolarDay{50, 200.0f, 201.0f}; });
    WriteRecord(roots, 1958, 1, 10, {6000, 0, 0, 0, 0});
    for (const int year : {1960, 1962}) {
      const int days = year == 1960 ? 40 : 41;
      WriteSolarIndexFile(roots, year, [days](int month, int day) {
        const bool flux = (month - 1) * 31 + day <= days;  // January and February only
        return SolarDay{-1, flux ? 150.0f : -1.0f, flux ? 150.0f : -1.0f};
      });
    }
    WriteRecord(roots, 1960, 1, 10, {7000, 0, 0, 0, 0});
    WriteRecord(roots, 1962, 1, 10, {7500, 0, 0, 0, 0});
    for (const int year : {1939, 2025}) {
      WriteSolarIndexFile(roots, year, [](int, int) { return SolarDay{20, 90.0f, 90.0f}; });
      WriteRecord(roots, year, 1, 10, {4000, 0, 0, 0, 0});
    }
    std::filesystem::create_directories(out);
  }

  std::map<int, std::string> Build(const Study& study, std::vector<std::string>* log = nullptr) {
    MedianBuildOptions options;
    options.roots = roots;
    options.directory = out;
    options.study = study;
    std::vector<std::string> ownLog;
    ComputeMonthlyMedians(log ? *log : ownLog, options).Commit();
    std::map<int, std::string> files;
    for (int month = 1; month <= 12; ++month) {
      const std::string text = ReadFile(out + "/" + MedianFileName(month));
      if (!text.empty()) files[month] = text;
    }
    return files;
  }

  std::string ConfigPath() const { return out + "/study.conf"; }

  test::TempDir dir;
  ArchiveRoots roots = test::RootsIn(dir);
  std::string out = dir / "out";
};

constexpr YearSpan Short{1957, 1962};

TEST_F(StudyArchive, EachIndexGivesItsOwnMedians) {
  struct Case {
    SolarIndex index;
    std::map<int, std::string> files;
  };
  const Case cases[] = {
      {SolarIndex::F107,
       {{1, "1957 119.0  5.0\n1958 200.0  6.0\n1960 150.0  7.0\n1962 150.0  7.5\n"},
        {2, "1957 119.0  5.0\n"},
        {3, "1957 119.0  5.0\n"},
        {12, "1957 119.0  5.0\n"}}},
      {SolarIndex::F107Adjusted,
       {{1, "1957 120.0  5.0\n1958 201.0  6.0\n1960 150.0  7.0\n1962 150.0  7.5\n"},
        {2, "1957 120.0  5.0\n"},
        {3, "1957 120.0  5.0\n"},
        {12, "1957 120.0  5.0\n"}}},
      {SolarIndex::F107P,
       {{1, "1957 119.0  5.0\n1958 188.0  6.0\n1962 150.0  7.5\n"},
        {2, "1957 119.0  5.0\n"},
        {3, "1957 119.0  5.0\n"},
        {12, "1957 132.0  5.0\n"}}},
      {SolarIndex::Sunspots,
       {{1, "1957   0.0  5.0\n1958  50.0  6.0\n"},
        {2, "1957   0.0  5.0\n"},
        {3, "1957   0.0  5.0\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.index).name);
    const Study study{Short, c.index};
    EXPECT_EQ(Build(study), c.files);
    EXPECT_EQ(ReadFile(ConfigPath()), StudyConfigText(study));
  }
}

TEST_F(StudyArchive, ReadsTheSpansYearsOnlyShorterOrLongerThanTheDefault) {
  struct Case {
    const char* name;
    YearSpan years;
    std::string january;
  };
  const Case cases[] = {
      {"1957 to 1962", Short,
       "1957 119.0  5.0\n1958 200.0  6.0\n1960 150.0  7.0\n1962 150.0  7.5\n"},
      {"1958 alone", {1958, 1958}, "1958 200.0  6.0\n"},
      {"1940 to 2030",
       {1940, 2030},
       "1957 119.0  5.0\n1958 200.0  6.0\n1960 150.0  7.0\n1962 150.0  7.5\n2025  90.0  4.0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    std::vector<int> done;
    MedianBuildOptions options;
    options.roots = roots;
    options.directory = out;
    options.study.years = c.years;
    options.threads = 3;
    options.yearDone = [&](int year) { done.push_back(year); };
    ComputeMonthlyMedians(log, options).Commit();
    EXPECT_EQ(ReadFile(out + "/" + MedianFileName(1)), c.january);

    std::vector<std::string> paths;
    std::vector<int> years;
    for (int year = c.years.first; year <= c.years.last; ++year) {
      paths.push_back(IndexFilePath(roots, year));
      years.push_back(year);
    }
    EXPECT_EQ(log, paths);
    EXPECT_EQ(done, years);
    EXPECT_EQ(ReadStudyConfig(out), (Study{c.years, SolarIndex::F107}));
  }
}

TEST_F(StudyArchive, DefaultRunRemovesTheStudyConfOfAnotherAndWritesOnlyTheTwelveFiles) {
  Build({Short, SolarIndex::Sunspots});
  ASSERT_TRUE(std::filesystem::exists(ConfigPath()));
  Build({});
  EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
  EXPECT_EQ(test::NamesIn(out).size(), 12u);
  Build({});  // and without one to remove
  EXPECT_EQ(test::NamesIn(out).size(), 12u);
}

// A run that fails leaves the study's files and its study.conf, or the absence of one, as they
// were.
TEST_F(StudyArchive, FailedRunLeavesTheStudyConfAsItWas) {
  const Study old{Short, SolarIndex::F107P};
  const std::map<int, std::string> oldFiles = Build(old);
  const std::string oldConfig = ReadFile(ConfigPath());

  std::atomic<bool> cancel{true};
  for (const Study& next : {Study{}, Study{{1958, 1958}, SolarIndex::Sunspots}}) {
    MedianBuildOptions options;
    options.roots = roots;
    options.directory = out;
    options.study = next;
    options.cancel = &cancel;
    std::vector<std::string> log;
    EXPECT_THROW(ComputeMonthlyMedians(log, options).Commit(), BuildCancelled);
    EXPECT_EQ(ReadFile(ConfigPath()), oldConfig);
    EXPECT_EQ(ReadFile(out + "/" + MedianFileName(12)), oldFiles.at(12));
  }

  // A study.conf that cannot be removed (a folder in its place) stops a default run before any
  // of the twelve files changes.
  std::filesystem::remove(ConfigPath());
  std::filesystem::create_directory(ConfigPath());
  try {
    Build({});
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), ConfigPath()) << error.what();
  }
  EXPECT_EQ(ReadFile(out + "/" + MedianFileName(12)), oldFiles.at(12));
  EXPECT_EQ(test::NamesIn(out).size(), 13u) << "a temporary was left behind";
}

TEST_F(StudyArchive, ArchiveWithoutAValueOfTheIndexNamesTheSpanAndTheIndex) {
  MedianBuildOptions options;
  options.roots = roots;
  options.directory = out;
  options.study = {{1960, 1961}, SolarIndex::Sunspots};
  std::vector<std::string> log;
  try {
    ComputeMonthlyMedians(log, options).Commit();
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("no month of 1960 to 1961 has both an SN value"),
              std::string::npos)
        << error.what();
  }
  options.study = {{1990, 1999}, SolarIndex::F107};
  try {
    ComputeMonthlyMedians(log, options).Commit();
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("(gfz_1990.dat to gfz_1999.dat)"), std::string::npos)
        << error.what();
  }
  EXPECT_TRUE(test::NamesIn(out).empty());
}

}  // namespace
}  // namespace fof2
