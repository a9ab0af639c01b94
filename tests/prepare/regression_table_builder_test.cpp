// The regression table builder: the table's lines from hand-checked monthly files, and the old
// table kept whole when a month fails.
#include "prepare/regression_table_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "data/data_directory.h"
#include "data/file_digest.h"
#include "data/median_file.h"
#include "data/table_sources.h"
#include "storage/file_error.h"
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
  EXPECT_EQ(test::NamesIn(dir.path()).size(), 14u)
      << "twelve monthly files, the table and its sources only";
  // The sources name the bytes of each file the fit read.
  MonthlyDigests digests;
  for (int month = 1; month <= 12; ++month) {
    digests[static_cast<std::size_t>(month - 1)] = Sha256Hex(ReadFile(MonthFile(month)));
  }
  EXPECT_EQ(ReadFile(dir / "ABCf2.sources"),
            TableSourcesText("ABCf2.dat", "build-regression", digests));
}

// A month whose reading stops before the end of its file is refused, whatever stopped it, with
// the line and the records it would have used; white space after the last record stops nothing.
TEST_F(RegressionBuilder, AFileReadOnlyInPartIsRefusedAndTheOldTableKept) {
  const std::string refused = "; ABCf2.dat is built from whole files only and was not changed";
  const struct {
    const char* what;
    std::string july;
    std::string details;  // after the file's name; empty: the table is built
  } cases[] = {
      {"decimal comma", "1948 100.0  5.0\n1949 120.0 10,0\n1950 140.0 15.0\n",
       "line 2 \"1949 120.0 10,0\": the reading stops at \",0\" in \"10,0\", which is not a "
       "number; the record of 1949 is wrong already: its fof2 \"10,0\" was read as \"10\" (a "
       "decimal comma? the files take a point); 2 records used, the rest of the file is not read"},
      {"letter", "1948 100.0  5.0\n1949 120.0 1O.0\n1950 140.0 15.0\n",
       "line 2 \"1949 120.0 1O.0\": the reading stops at \"O.0\" in \"1O.0\", which is not a "
       "number; the record of 1949 is wrong already: its fof2 \"1O.0\" was read as \"1\"; 2 "
       "records used, the rest of the file is not read"},
      {"header line", std::string("year f107 fof2\n") + kLinearMonth,
       "line 1 \"year f107 fof2\": the reading stops at \"year\", which is not a number; 0 "
       "records used, the rest of the file is not read"},
      {"record cut by the end of the file", std::string(kLinearMonth) + "1951 160.0",
       "line 4 \"1951 160.0\": the file ends after 2 of the 3 fields of a record; the record of "
       "1951 is left out; 3 records used"},
      {"white space after the last record", std::string(kLinearMonth) + "\n  \t\r\n\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAllMonths(kLinearMonth);
    WriteFile(MonthFile(7), c.july);
    WriteFile(Table(), kOldTable);
    if (c.details.empty()) {
      BuildRegressionTable(dir.path().string());
      const std::string table = ReadFile(Table());
      EXPECT_EQ(table.substr(table.find("\n7 ") + 1, 40),
                "7 0.250000 -20.000000 1.000000 1.000000\n");
      continue;
    }
    ExpectFailure(MonthFile(7) + ": " + c.details + refused);
  }
}

TEST_F(RegressionBuilder, AnEmptyMonthFailsWithItsFileAndKeepsTheOldTable) {
  WriteAllMonths(kLinearMonth);
  WriteFile(MonthFile(3), "");
  WriteFile(Table(), kOldTable);
  ExpectFailure(MonthFile(3) + ": Invalid floating point operation");
}

// A month of one year, or of years with one flux, has no line: the cause comes before the
// arithmetic's own message; a flat fof2 over different fluxes is left to that message.
TEST_F(RegressionBuilder, AMonthOfOneFluxSaysSoBeforeTheArithmeticsMessage) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"1960 150.0 7.5\n",
       ": a regression needs at least 2 years with different F10.7; it has 1: Invalid floating "
       "point operation"},
      {"1960 150.0 7.5\n1961 150.0 8.0\n",
       ": a regression needs at least 2 years with different F10.7; it has 1: Invalid floating "
       "point operation"},
      {"1960 150.0 7.5\n1961 100.0 7.5\n", ": Invalid floating point operation"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteAllMonths(kLinearMonth);
    WriteFile(MonthFile(1), c.text);
    WriteFile(Table(), kOldTable);
    ExpectFailure(MonthFile(1) + c.message);
  }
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
