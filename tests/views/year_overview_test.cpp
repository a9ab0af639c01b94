// Tests of the year overview: the points and log lines drawn from a tiny archive.
#include "views/year_overview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "storage/folder_lock.h"
#include "support/record_bytes.h"
#include "view_test_support.h"
#include "views/recording_sink.h"

namespace fof2 {
namespace {

using test::Point;

// A record file of 2512 bytes whose date fields and overview value are as given; its neighbours
// hold values of their own, which must not be taken.
std::string RecordBytes(int year, int month, int day, int overview) {
  DailyRecord record;
  record.Year = static_cast<std::int16_t>(year);
  record.Month = static_cast<std::int16_t>(month);
  record.Day = static_cast<std::int16_t>(day);
  record.OverviewValue = static_cast<std::int16_t>(overview);
  record.Fof2Values = {888, 888, 888, 888, 888};
  std::string bytes = test::EncodedRecord(record, 2512, '\x5a');
  // 777 is 0x0309 and goes in low byte first, 0x09 then 0x03. This has to follow the encoding,
  // which produces the string being patched.
  bytes[1650] = static_cast<char>(777 & 0xff);
  bytes[1651] = static_cast<char>(777 >> 8);
  return bytes;
}

// Ordering by x and then y makes the comparison independent of the order in which points were
// drawn; two points on day 60 with values 7 and 11 still line up. No coordinate may be NaN, or the
// comparator is no valid ordering.
std::vector<PointOp> SortedPoints(std::vector<PointOp> points) {
  std::sort(points.begin(), points.end(),
            [](const PointOp& a, const PointOp& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return points;
}

// The expected list holds ChartOp because Point returns one; an element that is not a point makes
// std::get throw.
void ExpectSamePoints(const std::vector<PointOp>& actual, std::vector<ChartOp> expected) {
  std::vector<PointOp> want;
  for (const ChartOp& op : expected) want.push_back(std::get<PointOp>(op));
  const auto a = SortedPoints(actual);
  const auto e = SortedPoints(want);
  // Equal sizes are required before e is indexed by the positions of a. A failure leaves only this
  // helper, and the calling test goes on.
  ASSERT_EQ(a.size(), e.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(test::SameOp(a[i], e[i])) << test::Describe(a[i]) << " vs " << test::Describe(e[i]);
  }
}

class YearOverview : public ::testing::Test {
 protected:
  // Only the paths are set here. No folder is made under either root until a test writes a file or
  // creates one, which lets a test leave an archive absent.
  void SetUp() override {
    roots.driveF = (dir.path() / "f").string();
    roots.driveD = (dir.path() / "d").string();
  }
  // fileYear chooses the folder only; the date inside the bytes may be of another year.
  void WriteRecord(int fileYear, const std::string& name, const std::string& bytes) {
    test::WriteFile(dir.path() / "f/d-disk/dbi" / std::to_string(fileYear) / name, bytes);
  }
  void WriteStation(int year, const std::string& text) {
    test::WriteFile(
        dir.path() / "d/2024/zelvar.v53/ggf/Canada" / ("ca_" + std::to_string(year) + ".dat"),
        text);
  }
  // This and StationPath must match the logged lines character for character, so they are joined
  // as text with forward slashes.
  std::string RecordPattern(int year) const {
    return roots.driveF + "/d-disk/dbi/" + std::to_string(year) + "/*.dbi";
  }
  std::string StationPath(int year) const {
    return roots.driveD + "/2024/zelvar.v53/ggf/Canada/ca_" + std::to_string(year) + ".dat";
  }

  test::TempDir dir;
  ArchiveRoots roots;
};

TEST_F(YearOverview, DrawsRecordsAtTheirOwnDatesAndStationValuesTimesAHundred) {
  WriteRecord(2001, "20010101.dbi", RecordBytes(2001, 1, 1, 50));
  WriteRecord(2001, "20010301.dbi", RecordBytes(2001, 3, 1, 7));
  // Dated in a year divisible by 4, whatever the name: 1 March is day 61 there.
  WriteRecord(2001, "20010302.dbi", RecordBytes(2004, 3, 1, 9));
  // The record's own year 2000 makes this day 366; the 2001 of its name would give 365.
  WriteRecord(2001, "20011231.dbi", RecordBytes(2000, 12, 31, 3));
  WriteRecord(2001, "20010303.dbi", RecordBytes(2001, 3, 1, 11));   // the same date twice
  WriteRecord(2001, "20010401.dbi", RecordBytes(2001, 4, 1, 0));    // no value
  WriteRecord(2001, "20010402.dbi", RecordBytes(2001, 4, 2, -5));   // no value
  WriteRecord(2001, "20010501.dbi", RecordBytes(2001, 13, 1, 40));  // no day number
  WriteRecord(2001, "20010601.dbi", RecordBytes(2001, 6, 1, 40).substr(0, 1000));  // too short
  // Unlike in a record, a value of 0 or below is drawn here: -1.5 in 2000 appears as -150 on day
  // 61. Month 13 drops only its own line, while the unreadable day x ends the reading, so the
  // valid 1 April line after it yields no point.
  WriteStation(2001,
               "2001 1 1 5.23\n"
               "2001 3 1 0\n"
               "2000 3 1 -1.5\n"
               "2001 13 1 2.0\n"
               "2001 0 5 1.0\n"
               "2001 2 x 4.0\n"
               "2001 4 1 1.0\n");

  RecordingSink sink;
  BuildYearOverview(sink, roots, 2001);

  // Clears, the pattern, the blue points, the station path, the red points.
  ASSERT_GE(sink.ops.size(), 9u);
  // Seven clears and the pattern make eight operations; the size check above keeps this slice
  // within the list.
  std::vector<ChartOp> head(sink.ops.begin(), sink.ops.begin() + 8);
  std::vector<ChartOp> expectedHead = test::TrendClears();
  expectedHead.push_back(LogOp{RecordPattern(2001)});
  test::ExpectOps(head, expectedHead);

  const auto stationLog = std::find_if(sink.ops.begin(), sink.ops.end(), [&](const ChartOp& op) {
    return std::holds_alternative<LogOp>(op) && std::get<LogOp>(op).line == StationPath(2001);
  });
  // Must hold before the slices below, since stepping past end() is undefined.
  ASSERT_NE(stationLog, sink.ops.end());
  const std::vector<ChartOp> records(sink.ops.begin() + 8, stationLog);
  const std::vector<ChartOp> station(stationLog + 1, sink.ops.end());
  // Comparing the sizes shows that nothing else was drawn or logged in the slice. It is an EXPECT
  // because a fatal assertion cannot be used in a function that returns a value.
  const auto points = [](const std::vector<ChartOp>& ops, int series) {
    std::vector<PointOp> all = test::PointsOf(ops, Chart::Chart1, series);
    EXPECT_EQ(all.size(), ops.size()) << "only Chart1 series " << series << " points here";
    return all;
  };

  // Five of the nine files give a point: two hold no positive value, one has month 13 and one is
  // cut short.
  ExpectSamePoints(points(records, 0),
                   {Point(Chart::Chart1, 0, 1, 50, Blue), Point(Chart::Chart1, 0, 60, 7, Blue),
                    Point(Chart::Chart1, 0, 60, 11, Blue), Point(Chart::Chart1, 0, 61, 9, Blue),
                    Point(Chart::Chart1, 0, 366, 3, Blue)});
  // The station values go through their 32-bit floats: 5.23 is drawn as 5.23f times 100.
  ExpectSamePoints(
      points(station, 1),
      {Point(Chart::Chart1, 1, 1, 5.23f * 100.0, Red), Point(Chart::Chart1, 1, 60, 0, Red),
       Point(Chart::Chart1, 1, 61, -150, Red), Point(Chart::Chart1, 1, 5, 100, Red)});
}

// A year without a record file says so after the listing pattern; so does one whose folder
// holds only other files, but not one whose records hold no value.
TEST_F(YearOverview, MissingArchivesAreLoggedAndGiveNoPoints) {
  // This creates the folder of 2000 without any .dbi file in it, whereas 1999 has no folder at
  // all.
  WriteRecord(2000, "notes.txt", "not a record");
  WriteRecord(2001, "20010101.dbi", RecordBytes(2001, 1, 1, 0));
  for (const int year : {1999, 2000, 2001}) {
    SCOPED_TRACE(year);
    RecordingSink sink;
    BuildYearOverview(sink, roots, year);
    std::vector<ChartOp> expected = test::TrendClears();
    expected.push_back(LogOp{RecordPattern(year)});
    if (year != 2001) {
      expected.push_back(LogOp{"no record file for " + std::to_string(year) + " under " +
                               roots.driveF + "/d-disk/dbi/" + std::to_string(year)});
    }
    // No station file exists for these years, yet its path is still logged, and nothing follows
    // it.
    expected.push_back(LogOp{StationPath(year)});
    test::ExpectOps(sink.ops, expected);
  }
}

TEST_F(YearOverview, MissingStationFileStillDrawsTheRecords) {
  WriteRecord(1950, "19500210.dbi", RecordBytes(1950, 2, 10, 123));
  // If this file were read for 1950, its line would add a red point of 100 on day 41.
  WriteStation(1951, "1950 2 10 1.0\n");  // another year's file
  RecordingSink sink;
  BuildYearOverview(sink, roots, 1950);
  std::vector<ChartOp> expected = test::TrendClears();
  expected.push_back(LogOp{RecordPattern(1950)});
  // 10 February is day 31 + 10 = 41. With a single record the drawing order is fixed, so the whole
  // list can be compared by position.
  expected.push_back(Point(Chart::Chart1, 0, 41, 123, Blue));
  expected.push_back(LogOp{StationPath(1950)});
  test::ExpectOps(sink.ops, expected);
}

// Roots that hold no record archive: what is missing, named for the overview command's warning.
// Station files alone are optional.
TEST_F(YearOverview, RootsWithoutTheRecordArchiveAreNamed) {
  const std::string records = roots.driveF + "/d-disk/dbi";
  const std::string stations = roots.driveD + "/2024/zelvar.v53/ggf/Canada";
  const std::string noRecords = "no daily record archive: the folder " + records +
                                " does not exist (give the root of the record files with "
                                "--drive-f DIR or FOF2TREND_DRIVE_F)";
  const struct {
    const char* name;
    bool recordFolder, stationFolder;
    std::optional<std::string> missing;
  } cases[] = {
      {"no archive at all", false, false,
       noRecords + "; nor does the station folder " + stations +
           " (give its root with --drive-d DIR or FOF2TREND_DRIVE_D)"},
      {"station files only", false, true, noRecords},
      {"record files only", true, false, std::nullopt},
      {"both, the year missing", true, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case created, including the temporary folder itself;
    // create_directories then makes the missing parents again.
    std::filesystem::remove_all(dir.path());
    // The year folder stays empty: the record folder's existence is enough, and no record file is
    // needed.
    if (c.recordFolder) std::filesystem::create_directories(records + "/1950");
    if (c.stationFolder) std::filesystem::create_directories(stations);
    EXPECT_EQ(MissingArchive(roots), c.missing);
  }
  // A file where the record folder should be is no archive either.
  std::filesystem::remove_all(dir.path());
  test::WriteFile(records, "not a folder");
  // Only the presence of a message is checked here, not its wording.
  EXPECT_TRUE(MissingArchive(roots).has_value());
}

// While an import writes the record folder the overview draws nothing and says why; once it is
// done the same year is drawn.
TEST_F(YearOverview, WaitsForNoImportAndSaysWhy) {
  WriteRecord(2001, "20010101.dbi", RecordBytes(2001, 1, 1, 50));
  const std::string folder = roots.driveF + "/d-disk/dbi";
  std::optional<FolderLock> import;
  import.emplace(folder);
  RecordingSink busy;
  BuildYearOverview(busy, roots, 2001);
  std::vector<ChartOp> expected = test::TrendClears();
  expected.push_back(LogOp{RecordPattern(2001)});
  expected.push_back(LogOp{folder +
                           " is being written by another run (an import); try again when it has "
                           "finished"});
  test::ExpectOps(busy.ops, expected);
  import.reset();
  RecordingSink drawn;
  BuildYearOverview(drawn, roots, 2001);
  EXPECT_EQ(test::PointsOf(drawn.ops, Chart::Chart1, 0).size(), 1u);
}

}  // namespace
}  // namespace fof2
