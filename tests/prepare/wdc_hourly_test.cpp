// The World Data Centres' hourly tables read into the hourly medians and the daily records: the
// fields of an aswfc record with their letters, blanks and zeros; the iiwg meridian time turned
// into UT; the year window, the source offset and the letters dropped; the three writings of one
// series giving the same records; every malformed field stopping the run with its file and line
// and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data/daily_record.h"
#include "data/hourly_medians_file.h"
#include "prepare/hourly_medians_builder.h"
#include "prepare/ionosonde_import.h"
#include "storage/file_error.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::string Wdc(const std::string& name) {
  return std::string(FOF2_SOURCE_DIR) + "/tests/support/ionosonde/wdc/" + name;
}

IonosondeSeriesRequest Series(const char* format, std::vector<std::string> files,
                              Micros utcOffset) {
  IonosondeSeriesRequest request;
  request.format = FindIonosondeFormat(format);
  request.files = std::move(files);
  request.rules.utcOffset = utcOffset;
  request.rules.window = 30 * MicrosPerMinute;
  return request;
}

std::string Csv(const IonosondeSeriesRequest& request) {
  return HourlyMediansCsv(HourlyMedians(ReadHourlySeries(request).table));
}

// One aswfc record from its 24 fields (blank-padded to 132 characters by the reader).
std::string AswfcLine(const std::string& head, const std::vector<std::string>& fields) {
  std::string line = head;
  for (const std::string& field : fields) line += field;
  return line;
}

struct FieldCase {
  const char* field;
  const char* problem;  // part of the message; empty when it reads
  const char* mhz;      // the value's text; empty for no value
  char qualifier = ' ';
};

TEST(AswfcRecord, FieldsWithTheirLettersBlanksAndZeros) {
  const FieldCase cases[] = {
      {" 123 ", "", "12.3"},
      {"D123A", "", "12.3", 'D'},
      {"U 45S", "", "4.5", 'U'},
      {" 045 ", "", "4.5"},
      {"   7 ", "", "0.7"},
      {" 100 ", "", "10"},
      {"     ", "", ""},
      {"    C", "", ""},
      {"E   S", "", ""},
      {" 000 ", "", ""},
      {" 1 3 ", "three digits", ""},
      {"d123 ", "QVVVD", ""},
      {" 12X ", "three digits", ""},
      {"1123 ", "QVVVD", ""},
      {" 123-", "QVVVD", ""},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.field);
    std::vector<std::string> fields(24, "     ");
    fields[5] = c.field;
    LineRows rows;
    const std::string problem =
        AswfcFormat.readLine(AswfcLine("399900991231", fields), SourceHeader{}, rows);
    if (*c.problem != '\0') {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
      EXPECT_NE(problem.find("hour 5 (characters 38-42)"), std::string::npos) << problem;
      continue;
    }
    ASSERT_EQ(problem, "");
    ASSERT_EQ(rows.count, 24u);
    const IonosondeRow& row = rows.rows[5];
    EXPECT_EQ(row.isSample, *c.mhz != '\0');
    if (row.isSample) {
      EXPECT_EQ(row.valueText, c.mhz);
      EXPECT_EQ(row.qualifier, c.qualifier);
    }
    // 1999-12-31T05:00Z
    EXPECT_EQ(row.time, 10956 * MicrosPerDay + 5 * MicrosPerHour);
  }
}

TEST(AswfcRecord, TheRecordItselfDatedStationedAndOfItsCharacteristic) {
  const std::vector<std::string> blank(24, "     ");
  struct LineCase {
    std::string line;
    const char* problem;
  };
  const LineCase cases[] = {
      {AswfcLine("39990099123", {}), "date"},  // cut short: the date is padded with a blank
      {AswfcLine("399900991232", blank), "date"},
      {AswfcLine("399900990229", blank), "date"},  // 1999 is no leap year
      {AswfcLine("39A900991231", blank), "station number"},
      {AswfcLine("3999 0991231", blank), "URSI code"},
      {AswfcLine("399900991231", blank) + "X", "132 at most"},
      {AswfcLine("399900991231", blank) + "   \r", ""},  // trailing blanks and CR
      {"399900000229", ""},                              // 2000 is; the hours padded blank
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    LineRows rows;
    const std::string problem = AswfcFormat.readLine(c.line, SourceHeader{}, rows);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  LineRows rows;
  ASSERT_EQ(AswfcFormat.readLine(AswfcLine("399903991231", {"!!!!!"}), SourceHeader{}, rows), "");
  EXPECT_TRUE(rows.otherCharacteristic);  // skipped unread: its fields are not looked at
  EXPECT_EQ(rows.count, 0u);
}

TEST(AswfcSeries, TwoDigitYearsInTheWindowAndHoursInTheSourceTime) {
  TempDir dir;
  std::vector<std::string> fields(24, " 050 ");
  fields[0] = " 100 ";
  const std::string file = dir.Write("399900.xx", AswfcLine("399900000101", fields) + "\n" +
                                                      AswfcLine("399900991231", fields) + "\n\n");
  IonosondeSeriesRequest request = Series("aswfc", {file}, 0);
  const auto startsWith = [&](const std::string& rows) {
    const std::string csv = Csv(request);
    const std::string expected = std::string(HourlyMediansHeader) + "\n" + rows;
    EXPECT_EQ(csv.substr(0, expected.size()), expected);
  };
  // 00 is 2000 and 99 is 1999 in the default window, 1900 and 1999 from 1900 on.
  startsWith("1999,12,0,10,1,10,10\n1999,12,1,5,1,5,5\n");
  request.firstYear = 1900;
  startsWith("1900,1,0,10,1,10,10\n1900,1,1,5,1,5,5\n");
  request.firstYear = 1938;
  // Hours in UT+10.5 read at UT+10.5 are the file's hours.
  request.sourceOffset = request.rules.utcOffset = 21 * MicrosPerHour / 2;
  startsWith("1999,12,0,10,1,10,10\n1999,12,1,5,1,5,5\n");
  // In UT+10, read in UT: hour 0 of each record is 14:00 UT of the day before.
  request.sourceOffset = 10 * MicrosPerHour;
  request.rules.utcOffset = 0;
  startsWith("1999,12,0,5,1,5,5\n");
  const std::string ut = Csv(request);
  EXPECT_NE(ut.find("\n1999,12,13,5,1,5,5\n1999,12,14,10,2,10,10\n1999,12,15,5,2,5,5\n"),
            std::string::npos)
      << ut;
}

TEST(IiwgSeries, MeridianTimeBecomesUtBeforeAnything) {
  IonosondeSeriesRequest request = Series("iiwg", {Wdc("meridian_15.iiwg")}, 0);
  request.station = "XX015";
  // The file's hours are UT+1: its 1 June 00:00 is 31 May 23:00 UT.
  const std::vector<HourCell> ut = HourlyMedians(ReadHourlySeries(request).table);
  ASSERT_FALSE(ut.empty());
  EXPECT_EQ(std::make_tuple(ut.front().year, ut.front().month, ut.front().hour),
            std::make_tuple(1960, 5, 23));
  request.rules.utcOffset = MicrosPerHour;
  const HourlySeries local = ReadHourlySeries(request);
  const std::vector<HourCell> cells = HourlyMedians(local.table);
  ASSERT_EQ(cells.size(), 24u);
  EXPECT_EQ(cells.front().month, 6);
  // Only at the file's own time are its published medians compared.
  const PublishedComparison same = ComparePublished(local.published, cells, MicrosPerHour);
  EXPECT_EQ(same.compared, 24);
  EXPECT_EQ(same.equal, 23);  // one misprint
  const PublishedComparison other = ComparePublished(local.published, ut, 0);
  EXPECT_EQ(other.compared, 0);
  EXPECT_EQ(other.recordsInOtherTime, 1);
  EXPECT_EQ(other.otherOffset, MicrosPerHour);
}

TEST(WdcSeries, LettersDroppedOnlyWhenAskedAndFilesInAnyOrder) {
  IonosondeSeriesRequest request =
      Series("aswfc", {Wdc("399900.99"), Wdc("399900.00.gz")}, 10 * MicrosPerHour);
  const HourlySeries all = ReadHourlySeries(request);
  EXPECT_EQ(all.droppedByLetter, 0);
  EXPECT_EQ(all.otherRecords, 6);
  const std::string forward = HourlyMediansCsv(HourlyMedians(all.table));
  request.files = {Wdc("399900.00.gz"), Wdc("399900.99")};
  EXPECT_EQ(Csv(request), forward);
  request.dropQualifiers = "DE";
  const HourlySeries some = ReadHourlySeries(request);
  EXPECT_GT(some.droppedByLetter, 0);
  EXPECT_EQ(some.samples, all.samples);
  std::int64_t used = 0, usedAll = 0;
  for (const HourCell& cell : HourlyMedians(some.table)) used += cell.count;
  for (const HourCell& cell : HourlyMedians(all.table)) usedAll += cell.count;
  EXPECT_EQ(usedAll - used, some.droppedByLetter);  // on the hour: one value serves one hour
}

// The same hourly series as CSV, aswfc and iiwg: the same daily records byte for byte.
TEST(WdcSeries, ThreeWritingsOfOneSeriesGiveTheSameDailyRecords) {
  TempDir dir;
  const struct {
    const char* format;
    std::vector<std::string> files;
  } writings[] = {{"csv", {Wdc("round_trip.csv")}},
                  {"aswfc", {Wdc("399900.00.gz"), Wdc("399900.99")}},
                  {"iiwg", {Wdc("round_trip.iiwg")}}};
  std::vector<std::vector<std::pair<std::string, std::string>>> archives;
  for (const auto& writing : writings) {
    IonosondeImportRequest request;
    request.series = Series(writing.format, writing.files, 10 * MicrosPerHour);
    request.series.rules.window = 15 * MicrosPerMinute;
    request.roots = ArchiveRoots::FromOptions(dir / writing.format, std::nullopt);
    ImportIonosonde(request);
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir / writing.format)) {
      // The import log names each writing's own files: the records are what must agree.
      if (entry.is_regular_file() && entry.path().filename() != "import-log.csv") {
        files.emplace_back(fs::relative(entry.path(), dir / writing.format).string(),
                           test::ReadFile(entry.path()));
      }
    }
    std::sort(files.begin(), files.end());
    archives.push_back(std::move(files));
  }
  EXPECT_EQ(archives[0].size(), 21u);
  EXPECT_EQ(archives[1], archives[0]);
  EXPECT_EQ(archives[2], archives[0]);
}

// A line of a fixture replaced by a malformed one: the run stops naming the file and the line,
// and neither hourly_medians.csv nor the comparison is written.
struct Malformed {
  const char* format;
  const char* fixture;
  int line;
  const char* replacement;
  const char* problem;
};

std::string WithLine(const std::string& path, int number, const std::string& replacement) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string out, line;
  for (int n = 1; std::getline(text, line); ++n) out += (n == number ? replacement : line) + "\n";
  return out;
}

TEST(WdcSeries, EveryMalformedFieldStopsWithFileAndLineAndNothingWritten) {
  const Malformed cases[] = {
      {"aswfc", "399900.99", 5, "399900991223 075 D 8X", "line 5: hour 1"},
      {"aswfc", "399900.99", 7, "3999009912", "line 7: date"},
      {"aswfc", "399900.99", 1, "399900991220 075 D 87  084A  94  0950", "line 1: hour 4"},
      {"iiwg", "meridian_15.iiwg", 1, "NO CODE", "line 1: the header line names no station"},
      {"iiwg", "meridian_15.iiwg", 1, "SYNTHETIC FIFTEEN EAST        XX015 1X5",
       "line 1: the meridian time"},
      {"iiwg", "meridian_15.iiwg", 2, "1960  13", "line 2: the counts (30I4), item 2"},
      {"iiwg", "meridian_15.iiwg", 2, "1960   6  31", "line 2: the counts (30I4), item 3"},
      {"iiwg", "meridian_15.iiwg", 3, "  24  24  24  24  23",
       "line 3: the counts: the days' measurements add up to 695"},
      {"iiwg", "meridian_15.iiwg", 5, "km", "line 6: the dimension 'km' of foF2"},
      {"iiwg", "meridian_15.iiwg", 7, "000000250000", "line 7: the sample times (20(3I2)), item 2"},
      {"iiwg", "meridian_15.iiwg", 42, " 50D  49 A 51ua",
       "line 42: the values of characteristic 1 on day 1"},
      {"iiwg", "meridian_15.iiwg", 42, " 5X ", "line 42: the values of characteristic 1 on day 1"},
      {"iiwg", "meridian_15.iiwg", 72, "29 1229 1129 11291",
       "line 72: the hourly counts and ranges"},
      {"iiwg", "meridian_15.iiwg", 76, "1", "line 76: "},  // blank deciles line made a value
  };
  for (const Malformed& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " line " + std::to_string(c.line));
    TempDir dir;
    const std::string bad = dir.Write(c.fixture, WithLine(Wdc(c.fixture), c.line, c.replacement));
    HourlyMediansRequest request;
    request.series = Series(c.format, {bad}, MicrosPerHour);
    if (std::string(c.format) == "aswfc")
      request.series.files.insert(request.series.files.begin(), Wdc("399900.00.gz"));
    request.series.station = std::string(c.format) == "iiwg" ? "XX015" : "";
    request.directory = dir.path().string();
    request.comparePath = dir / "differences.csv";
    try {
      BuildHourlyMedians(request);
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind(bad + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
    EXPECT_FALSE(fs::exists(dir / "hourly_medians.csv"));
    EXPECT_FALSE(fs::exists(dir / "differences.csv"));
  }
}

// The file as the trend map reads it back: every cell, its count and its numbers.
TEST(WdcSeries, TheTrendMapReadsTheFileBack) {
  const std::vector<HourCell> cells =
      HourlyMedians(ReadHourlySeries(Series("iiwg", {Wdc("round_trip.iiwg")}, 0)).table);
  const std::vector<HourlyMedian> read = ParseHourlyMedians(HourlyMediansCsv(cells), "x.csv");
  ASSERT_EQ(read.size(), cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(std::make_tuple(read[i].year, read[i].month, read[i].hour, read[i].count),
              std::make_tuple(cells[i].year, cells[i].month, cells[i].hour, cells[i].count));
    EXPECT_EQ(read[i].medianMhz, std::stod(ShortestText(cells[i].statistics.median)));
    EXPECT_LE(read[i].lowerQuartileMhz, read[i].medianMhz);
    EXPECT_GE(read[i].upperQuartileMhz, read[i].medianMhz);
  }
}

}  // namespace
}  // namespace fof2
