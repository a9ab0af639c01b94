// The regression table builder: the table's lines from hand-checked monthly files, and the old
// table kept whole when a month fails.
#include "prepare/regression_table_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "data/data_directory.h"
#include "data/file_error.h"
#include "data/median_file.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

using test::ReadFile;
using test::WriteFile;

// fof2 = 0.25 F10.7 - 20 exactly: slope 0.25, intercept -20, R2 and Corr 1.
constexpr const char* kLinearMonth = "1948 100.0  5.0\n1949 120.0 10.0\n1950 140.0 15.0\n";
constexpr const char* kOldTable = "old table, kept until a run succeeds\n";

class RegressionBuilder : public ::testing::Test {
 protected:
  std::string MonthFile(int month) const { return dir / MedianFileName(month); }
  std::string Table() const { return dir / "ABCf2.dat"; }
  void WriteAllMonths(const std::string& text) const {
    for (int month = 1; month <= 12; ++month) WriteFile(MonthFile(month), text);
  }
  // The error names the month's file and gives the system's message.
  void ExpectFailure(const std::string& expectedMessage) const {
    try {
      BuildRegressionTable(dir.path().string());
      ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), expectedMessage);
    }
    EXPECT_EQ(ReadFile(Table()), kOldTable);
    for (const std::string& name : test::NamesIn(dir.path())) {
      EXPECT_FALSE(name.starts_with(".")) << "left behind: " << name;
    }
  }

  test::TempDir dir;
};

TEST_F(RegressionBuilder, WritesOneLinePerMonthWithSixDecimals) {
  WriteAllMonths(kLinearMonth);
  // The years play no part: the same medians for 1900 to 1902, in a file split over lines.
  WriteFile(MonthFile(5), "1900 100.0\n5.0 1901 120.0 10.0\n1902 140.0 15.0");
  WriteFile(Table(), kOldTable);
  BuildRegressionTable(dir.path().string());
  std::string expected;
  for (int month = 1; month <= 12; ++month) {
    expected += std::to_string(month) + " 0.250000 -20.000000 1.000000 1.000000\n";
  }
  EXPECT_EQ(ReadFile(Table()), expected);
  EXPECT_EQ(test::NamesIn(dir.path()).size(), 13u) << "twelve monthly files and the table only";
}

TEST_F(RegressionBuilder, AnEmptyMonthFailsWithItsFileAndKeepsTheOldTable) {
  WriteAllMonths(kLinearMonth);
  WriteFile(MonthFile(3), "");
  WriteFile(Table(), kOldTable);
  ExpectFailure(MonthFile(3) + ": Invalid floating point operation");
}

TEST_F(RegressionBuilder, AMissingMonthFailsWithItsFileAndKeepsTheOldTable) {
  WriteAllMonths(kLinearMonth);
  std::filesystem::remove(MonthFile(11));
  WriteFile(Table(), kOldTable);
  try {
    BuildRegressionTable(dir.path().string());
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), MonthFile(11));
  }
  EXPECT_EQ(ReadFile(Table()), kOldTable);
}

// The message names the month's file as the data folder spells it (the bare name for ".").
TEST_F(RegressionBuilder, NamesTheMonthFileAsTheDataFolderSpellsIt) {
  WriteAllMonths(kLinearMonth);
  WriteFile(MonthFile(3), "");
  WriteFile(Table(), kOldTable);
  std::string message;
  try {
    BuildRegressionTable(dir.path().string());
  } catch (const std::exception& error) {
    message = error.what();
  }
  EXPECT_EQ(message, PathInDirectory(dir.path().string(), "fof2_f107_03.dat") +
                         ": Invalid floating point operation");
  EXPECT_EQ(ReadFile(Table()), kOldTable);
}

TEST_F(RegressionBuilder, CreatesTheTableWhereThereWasNone) {
  WriteAllMonths(kLinearMonth);
  BuildRegressionTable(dir.path().string());
  EXPECT_TRUE(ReadFile(Table()).starts_with("1 0.250000 -20.000000 1.000000 1.000000\n"));
}

}  // namespace
}  // namespace fof2
