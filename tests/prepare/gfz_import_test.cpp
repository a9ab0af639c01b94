// Cutting the GFZ list into year files: header dropped, rows byte for byte, days kept in their
// places, existing files refused unless forced, and a line that is not a day row named.
#include "prepare/gfz_import.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/index_file.h"
#include "prepare/import_log.h"
#include "storage/file_error.h"
#include "storage/file_set_replacement.h"
#include "storage/folder_lock.h"
#include "support/archive_fixtures.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

using test::IndexRow;
using test::ReadFile;
using test::WriteFile;

// Lines as the published list has them.
constexpr const char* kHeader =
    "# PURPOSE: This file distributes the geomagnetic planetary three-hour index Kp and\n"
    "# \n"
    "#YYY MM DD  days  days_m  Bsr dB    Kp1    Kp2    Kp3    Kp4    Kp5    Kp6    Kp7    Kp8  "
    "ap1  ap2  ap3  ap4  ap5  ap6  ap7  ap8    Ap  SN F10.7obs F10.7adj D\n";
constexpr const char* kRow19470214 =
    "1947 02 14  5523  5523.5 1556 25  0.000  0.000  1.667  1.333  1.000  1.333  1.667  1.000    "
    "0    0    6    5    4    5    6    4     4 282    260.4    254.0 2\n";
constexpr const char* kRow19470215 =
    "1947 02 15  5524  5524.5 1556 26  0.667  0.667  1.333  1.667  1.667  1.667  0.667  0.333    "
    "3    3    5    6    6    6    3    2     4 235     -1.0     -1.0 2\n";
constexpr const char* kRow19470217 =
    "1947 02 17  5526  5526.5 1557  1  6.333  6.000  5.333  3.667  3.000  4.000  2.667  1.667   "
    "94   80   56   22   15   27   12    6    39 218    234.2    228.8 2\n";

class GfzImport : public ::testing::Test {
 protected:
  std::string List(const std::string& text) const {
    WriteFile(listPath, text);
    return listPath;
  }
  std::string YearFile(int year) const { return IndexFilePath(roots, year); }

  test::TempDir dir;
  ArchiveRoots roots = test::RootsIn(dir.path());
  std::string listPath = dir / "Kp_ap_Ap_SN_F107_since_1932.txt";
};

std::string WholeYear(int year) {
  std::string rows;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= DaysInMonth(year, month); ++day) {
      rows += IndexRow(year, month, day, static_cast<float>(60 + day));
    }
  }
  return rows;
}

TEST_F(GfzImport, CutsTheListIntoYearFilesWithTheRowsUnchanged) {
  const std::string rows1948 = WholeYear(1948);
  const std::string rows1949 = IndexRow(1949, 1, 1, 71.5f) + IndexRow(1949, 1, 2, 72.5f);
  const GfzImportResult result = ImportGfz(List(kHeader + rows1948 + rows1949), roots, false);
  EXPECT_EQ(result.written, (std::vector<int>{1948, 1949}));
  EXPECT_EQ(result.incomplete, (std::vector<int>{1949}));
  EXPECT_EQ(ReadFile(YearFile(1948)), rows1948);
  EXPECT_EQ(ReadFile(YearFile(1949)), rows1949);
  const std::filesystem::path folder = std::filesystem::path(YearFile(1948)).parent_path();
  EXPECT_EQ(test::NamesIn(folder),
            (std::set<std::string>{"gfz_1948.dat", "gfz_1949.dat", "import-log.csv"}));
  // The run's row: the list's 368 day rows, the two year files.
  const std::string log = ReadFile((folder / "import-log.csv").string());
  const std::string bytes = ReadFile(listPath);
  EXPECT_NE(log.find("," + std::to_string(bytes.size()) + "," + Sha256Hex(bytes) +
                     ",368,2,force=no,,,,\n"),
            std::string::npos)
      << log;
}

// The reader takes a day by its place in the file: a list that starts on 14 February, or lacks the
// 16th, gets rows of -1 for the days it lacks, so that each day it has stays where it belongs.
TEST_F(GfzImport, KeepsEachDayInItsPlaceWhenTheListLacksDays) {
  const GfzImportResult result =
      ImportGfz(List(std::string(kRow19470214) + kRow19470215 + kRow19470217), roots, false);
  EXPECT_EQ(result.incomplete, (std::vector<int>{1947}));

  const std::string text = ReadFile(YearFile(1947));
  EXPECT_TRUE(text.starts_with("1947 01 01 -1 -1 ")) << text.substr(0, 80);
  EXPECT_NE(text.find(kRow19470215 + std::string("1947 02 16 ")), std::string::npos);
  EXPECT_TRUE(text.ends_with(kRow19470217));

  std::optional<IndexStream> index = OpenIndexFile(YearFile(1947));
  ASSERT_TRUE(index);
  std::vector<float> flux;
  for (int day = 1; day <= 48; ++day) flux.push_back(ReadIndexDay(*index).value_or(-99.0f));
  EXPECT_EQ(flux[0], -1.0f);
  EXPECT_EQ(flux[44], 260.4f);  // 14 February is the 45th day
  EXPECT_EQ(flux[45], -1.0f);   // 15 February, a row of the list
  EXPECT_EQ(flux[46], -1.0f);   // the day the list lacks
  EXPECT_EQ(flux[47], 234.2f);  // 17 February
  EXPECT_FALSE(index->incomplete);
  EXPECT_FALSE(ReadIndexDay(*index));  // the file ends after the list's last day
}

TEST_F(GfzImport, EndsTheLastRowWithALineBreak) {
  std::string row = IndexRow(1950, 1, 1, 80.0f);
  row.pop_back();
  ImportGfz(List(kHeader + row), roots, false);
  EXPECT_EQ(ReadFile(YearFile(1950)), row + "\n");
}

TEST_F(GfzImport, RefusesAnExistingYearFileUnlessForced) {
  WriteFile(YearFile(1949), "old rows\n");
  const std::string list = List(WholeYear(1948) + IndexRow(1949, 1, 1, 71.5f));
  try {
    ImportGfz(list, roots, false);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), YearFile(1949));
  }
  EXPECT_EQ(ReadFile(YearFile(1949)), "old rows\n");
  EXPECT_FALSE(std::filesystem::exists(YearFile(1948))) << "nothing is written";

  const GfzImportResult result = ImportGfz(list, roots, true);
  EXPECT_EQ(result.written, (std::vector<int>{1948, 1949}));
  EXPECT_EQ(ReadFile(YearFile(1949)), IndexRow(1949, 1, 1, 71.5f));
  EXPECT_EQ(ReadFile(YearFile(1948)), WholeYear(1948));
}

// Another import holds the lock of the index folder: this one fails at once, writing nothing, and
// the "already exists" check cannot race with it.
TEST_F(GfzImport, FailsAtOnceWhileAnotherImportHoldsTheFolder) {
  const std::string list = List(WholeYear(1948));
  std::filesystem::create_directories(std::filesystem::path(YearFile(1948)).parent_path());
  {
    const FolderLock held(std::filesystem::path(YearFile(1948)).parent_path().string());
    EXPECT_THROW(ImportGfz(list, roots, false), RebuildRunning);
    EXPECT_FALSE(std::filesystem::exists(YearFile(1948)));
  }
  ImportGfz(list, roots, false);
  EXPECT_EQ(ReadFile(YearFile(1948)), WholeYear(1948));
}

// The year files of more years than the process may open files at once, each named as soon as it
// is written: one descriptor at a time, not one a file.
TEST_F(GfzImport, MoreYearsThanOpenFilesNeedOneDescriptorAtATime) {
  std::string rows;
  for (int year = 1801; year <= 2000; ++year) rows += IndexRow(year, 1, 1, 70.0f);
  const std::string list = List(rows);
  struct rlimit previous {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &previous), 0);
  struct rlimit low = previous;
  low.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  std::optional<GfzImportResult> result;
  std::string failure;
  try {
    result = ImportGfz(list, roots, false);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &previous), 0);
  ASSERT_TRUE(result) << failure;
  EXPECT_EQ(result->written.size(), 200u);
  EXPECT_EQ(ReadFile(YearFile(1999)), IndexRow(1999, 1, 1, 70.0f));
}

struct RefuseTheLastRename final : ReplacementHooks {
  int BeforeRename(std::size_t index, const std::string&) const override {
    return index == 1 ? EPERM : 0;
  }
};

// A failed import takes back the folders it created (each synced in its parent as it was made):
// only the root it was given stays.
TEST_F(GfzImport, AFailedImportLeavesNoFolderItCreated) {
  const std::string list = List(WholeYear(1948) + WholeYear(1949));
  roots.driveD = dir / "drive_d";
  std::filesystem::create_directory(roots.driveD);
  EXPECT_THROW(ImportGfz(list, roots, false, {}, {}, RefuseTheLastRename{}), FileError);
  EXPECT_TRUE(std::filesystem::is_empty(roots.driveD));
  ImportGfz(list, roots, false);
  EXPECT_EQ(ReadFile(YearFile(1949)), WholeYear(1949));
}

struct BadLine {
  const char* what;
  std::string list;
  int line;  // the line the error names
};

TEST_F(GfzImport, NamesTheListAndTheLineThatIsNotADayRow) {
  const std::string good = IndexRow(1949, 1, 1, 70.0f);
  std::string withLetter = IndexRow(1949, 1, 2, 70.0f);
  withLetter.replace(withLetter.find("2.667"), 5, "2.6x7");
  std::string withNan = IndexRow(1949, 1, 2, 70.0f);
  withNan.replace(withNan.find("  91 "), 5, " nan ");
  const BadLine cases[] = {
      {"too few fields", kHeader + good + "1949 01 02 5511 5511.5 1556 13\n", 5},
      {"a letter", good + withLetter, 2},
      {"not a number", good + withNan, 2},
      {"month 13", IndexRow(1949, 13, 1, 70.0f), 1},
      {"29 February of a common year", good + IndexRow(1949, 2, 29, 70.0f), 2},
      {"a comment not at the line start", good + "  # note\n", 2},
      {"a date before the row above", good + IndexRow(1948, 12, 31, 70.0f), 2},
      {"the same date twice", good + "\n" + good, 3},
  };
  for (const BadLine& c : cases) {
    try {
      ImportGfz(List(c.list), roots, false);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), listPath) << c.what;
      EXPECT_TRUE(std::string(error.what())
                      .starts_with(listPath + ": line " + std::to_string(c.line) + " "))
          << c.what << ": " << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(YearFile(1949))) << c.what << ": nothing is written";
  }
}

TEST_F(GfzImport, AListWithoutRowsOrNoListAtAllIsAnError) {
  EXPECT_THROW(ImportGfz(List(kHeader), roots, false), FileError);
  EXPECT_THROW(ImportGfz(dir / "missing.txt", roots, false), FileError);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(YearFile(1949)).parent_path()));
}

}  // namespace
}  // namespace fof2
