// Opening a study folder as both front ends do: the tables also when study.conf is bad, its error
// kept for the front end to show after what was put back, the run's span over study.conf's.
#include "data/open_study.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "storage/file_error.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

namespace fs = std::filesystem;

TEST(OpenStudy, ReadsTablesAndStudyAndKeepsABadStudyConfsError) {
  struct Case {
    const char* name;
    const char* conf;  // nullptr: no study.conf
    bool tablesPresent;
    StudyOptions options;
    std::optional<Study> study;  // nullopt: the error of study.conf
    bool tableWarning;
    bool neWarning;
  };
  const Case cases[] = {
      {"Defaults", nullptr, true, {}, Study{}, false, false},
      {"MissingTablesWarned", nullptr, false, {}, Study{}, true, false},
      {"TablesNotAsked",
       nullptr,
       false,
       {.years = std::nullopt, .tables = false},
       Study{},
       false,
       false},
      {"RunSpanOverTheConfs",
       "years = 1990-2010\nproxy = sn\n",
       true,
       {.years = YearSpan{1995, 1999}, .tables = true},
       Study{{1995, 1999}, SolarIndex::Sunspots},
       false,
       true},
      {"ConfAlone", "years = 1990-2010\n", true, {}, Study{{1990, 2010}}, false, false},
      {"BadConfKeptTablesRead", "years = 2010-1990\n", true, {}, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    if (c.tablesPresent) {
      for (const char* table : {"ABCne.dat", "ABCf2.dat"})
        fs::copy_file(test::SourcePath(std::string("sample/") + table), dir.path() / table);
    }
    if (c.conf) test::WriteFile(dir.path() / "study.conf", c.conf);

    const OpenedStudy opened = OpenStudy(dir.path().string(), c.options);
    EXPECT_FALSE(opened.restored);
    EXPECT_EQ(opened.tables.warning.empty(), !c.tableWarning) << opened.tables.warning;
    EXPECT_EQ(opened.neTableWarning.empty(), !c.neWarning);
    // The tables are read whatever study.conf holds: the window keeps them on its error.
    EXPECT_EQ(opened.tables.F2Table.A[0] != 0.0f, c.tablesPresent && c.options.tables);
    if (c.study) {
      EXPECT_FALSE(opened.error);
      EXPECT_EQ(opened.study, *c.study);
      continue;
    }
    ASSERT_TRUE(opened.error);
    EXPECT_EQ(opened.study, Study{});
    try {
      std::rethrow_exception(opened.error);
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), (dir.path() / "study.conf").string());
    }
  }
}

}  // namespace
}  // namespace fof2
