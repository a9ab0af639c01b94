// Importing ionosonde series into the record archive: the fixtures' quirks (a cadence change, a
// missing day, scores -1 and 999, qualifiers, a part without a final line break, a gzip part,
// two SPIDR stations), read in pieces of any size by any number of workers, the records and the
// audit they give, the errors that stop an import with nothing written, the refusal to replace a
// record, and the median builder on the imported archive.
#include "prepare/ionosonde_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/daily_record.h"
#include "prepare/ionosonde_reading.h"
#include "prepare/monthly_median_builder.h"
#include "storage/file_error.h"
#include "storage/folder_lock.h"
#include "support/archive_fixtures.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

namespace fs = std::filesystem;
using Values = std::array<std::int16_t, 5>;

// The path starts at the source tree's folder, FOF2_SOURCE_DIR, so the fixtures are found whatever
// folder the tests are run from.
std::string Fixture(const std::string& name) {
  return std::string(FOF2_SOURCE_DIR) + "/tests/support/ionosonde/" + name;
}

// Builds a request with the choices the tests share. The offset of -5 hours turns 15:00 UT into
// local hour 10, so the record's five slots, hours 10 to 14, are filled from around 15:00 to 19:00
// UT. Station, piece size, workers, picks path and force keep their defaults until a test sets
// them.
IonosondeImportRequest Request(const char* format, std::vector<std::string> files,
                               const ArchiveRoots& roots) {
  IonosondeImportRequest request;
  request.series.format = FindIonosondeFormat(format);
  request.series.files = std::move(files);
  request.series.rules.utcOffset = -5 * MicrosPerHour;
  request.roots = roots;
  return request;
}

// Gives the five slot values in kHz, or nullopt when the day has no record. Comparing the optional
// with a Values makes an absent record a plain test failure instead of a read through an empty
// optional.
std::optional<Values> RecordValues(const ArchiveRoots& roots, int year, int month, int day) {
  const std::optional<DailyRecord> record =
      ReadDailyRecord(DailyRecordPath(roots, year, month, day));
  if (!record) return std::nullopt;
  return record->Fof2Values;
}

// Every file below the record root, hidden ones too, but for the import log beside the records.
std::vector<std::string> FilesBelow(const std::string& root) {
  std::vector<std::string> files;
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != "import-log.csv") files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The second piece comes first on purpose: the default order of the tests is not the order of
// time. One part is gzip and the other plain text, so both ways of reading are used in the same
// import.
const std::vector<std::string> GiroParts = {Fixture("giro_piece2.txt.gz"),
                                            Fixture("giro_piece1.txt")};

TEST(IonosondeImport, GiroPartsGiveOneRecordPerLocalDayWithValues) {
  struct Run {
    std::vector<std::string> files;
    std::size_t pieceSize;
    unsigned workers;
  };
  // The same input in both file orders, from one worker with 2 MiB pieces to eight workers with
  // 7-byte pieces. A time like 1960-01-01T15:00:00.000Z has 24 characters, so 7-byte pieces cut it
  // at least three times and a row must be put together across pieces. Every run has to give the
  // same records and counts.
  const Run runs[] = {{GiroParts, 1 << 21, 1},
                      {{GiroParts[1], GiroParts[0]}, 1 << 21, 4},
                      {GiroParts, 64, 3},
                      {{GiroParts[1], GiroParts[0]}, 7, 8}};
  for (const Run& run : runs) {
    SCOPED_TRACE("piece size " + std::to_string(run.pieceSize) + ", " +
                 std::to_string(run.workers) + " workers, first " + run.files.front());
    // A fresh archive for each run: without force, the second run would be refused because of the
    // records of the first.
    test::TempDir dir;
    IonosondeImportRequest request = Request("giro", run.files, test::RootsIn(dir));
    request.series.pieceSize = run.pieceSize;
    request.series.workers = run.workers;
    const IonosondeImportResult result = ImportIonosonde(request);
    // Hand-checked against the fixture rows (UT 15 to 19 are the local hours 10 to 14).
    EXPECT_EQ(RecordValues(request.roots, 1960, 1, 1), (Values{5300, 5400, 5750, 5900, 6250}));
    EXPECT_EQ(RecordValues(request.roots, 1960, 1, 2), (Values{5500, 5600, 5700, 5800, 5900}));
    // The 0 is a slot without a value. The day still gets a record because its other four slots
    // are filled.
    EXPECT_EQ(RecordValues(request.roots, 1960, 1, 4), (Values{4500, 4600, 4700, 4800, 0}));
    // Days 3 and 5 have rows or lie within the span of the audit but no value in any slot, so they
    // get no record.
    EXPECT_EQ(FilesBelow(dir / "f"),
              (std::vector<std::string>{"19600101.dbi", "19600102.dbi", "19600104.dbi"}));
    // An assertion that ends the test, because the next line takes the first element.
    ASSERT_EQ(result.months.size(), 1u);
    const ImportedMonth& january = result.months[0];
    EXPECT_EQ(january.year, 1960);
    EXPECT_EQ(january.month, 1);
    EXPECT_EQ(january.daysWritten, 3);
    // 5 + 5 + 4 slots, of days 1, 2 and 4.
    EXPECT_EQ(january.slotsFilled, 14);
    // 25 slots less the 14 filled: one of day 4 and five each of days 3 and 5. Days without a
    // record are counted too.
    EXPECT_EQ(january.slotsEmpty, 11);  // days 1 to 5
    EXPECT_EQ(january.refusedByScore, 2);
    EXPECT_EQ(result.recordsWritten, 3);
    // Rows and samples are counted apart: of the 125 rows, 99 give a sample and 26 do not.
    EXPECT_EQ(result.rows, 15 + 40 + 45 + 25);
    EXPECT_EQ(result.samples, 14 + 40 + 45);
  }
}

// Times holding samples of different values, counted once a time whatever the pieces and the
// workers: values compared as written, equal repeats and rows without a value not counted.
TEST(IonosondeImport, TimesOfDifferentValuesCountedAlikeInAnyReading) {
  const std::string rows =
      "time,fof2,score\n"
      "1960-01-01T12:00:00Z,6.0,\n"  // its other value is the last row of the file
      "1960-01-01T10:00:00Z,4.0,\n"  // three rows, two values: one time
      "1960-01-01T10:00:00Z,4.5,\n"
      "1960-01-01T10:00:00Z,4.0,\n"
      "1960-01-01T11:00:00Z,5.0,\n"  // the same value twice
      "1960-01-01T11:00:00Z,5.0,\n"
      "1960-01-01T13:00:00Z,7.0,\n"  // neighbours, in two pieces when pieces are small
      "1960-01-01T13:00:00Z,7.5,\n"
      "1960-01-01T14:00:00Z,,\n"  // a row without a value
      "1960-01-01T14:00:00Z,3.0,\n"
      "1960-01-01T15:00:00Z,5.0,\n"  // the same value, written otherwise
      "1960-01-01T15:00:00Z,5.00,\n"
      "1960-01-02T09:00:00Z,4.0,\n"
      "1960-01-01T12:00:00Z,6.5,\n";
  // Values of 16 characters and more are kept apart from the short ones.
  const std::string longValues =
      "1960-01-03T10:00:00Z,4.5000000000000001,\n"
      "1960-01-03T10:00:00Z,4.5000000000000002,\n"
      "1960-01-03T11:00:00Z,4.5000000000000001,\n"
      "1960-01-03T11:00:00Z,4.5000000000000001,\n";
  test::TempDir dir;
  const std::string plain = (dir.path() / "rows.csv").string();
  const std::string withLong = (dir.path() / "long.csv").string();
  test::WriteFile(plain, rows);
  test::WriteFile(withLong, rows + longValues);
  const std::string sorted = (dir.path() / "sorted.csv").string();
  test::WriteFile(
      sorted,
      "time,fof2,score\n"
      "1960-01-01T10:00:00Z,4.0,\n1960-01-01T10:00:00Z,4.5,\n1960-01-01T10:00:00Z,4.0,\n"
      "1960-01-01T11:00:00Z,5.0,\n1960-01-01T11:00:00Z,5.0,\n1960-01-01T11:00:00Z,5.0,\n"
      "1960-01-01T12:00:00Z,6.0,\n1960-01-01T12:00:00Z,6.5,\n"
      "1960-01-01T13:00:00Z,7.0,\n1960-01-01T13:00:00Z,7.5,\n"
      "1960-01-01T14:00:00Z,,\n1960-01-01T14:00:00Z,3.0,\n"
      "1960-01-01T15:00:00Z,5.0,\n1960-01-01T15:00:00Z,5.00,\n"
      "1960-01-02T09:00:00Z,4.0,\n");
  for (std::size_t pieceSize :
       {std::size_t{1} << 21, std::size_t{5}, std::size_t{60}, std::size_t{90}}) {
    for (unsigned workers : {1u, 3u, 8u}) {
      SCOPED_TRACE("piece size " + std::to_string(pieceSize) + ", " + std::to_string(workers) +
                   " workers");
      IonosondeSeriesRequest request;
      request.format = FindIonosondeFormat("csv");
      request.pieceSize = pieceSize;
      request.workers = workers;
      request.files = {plain};
      EXPECT_EQ(ReadHourlySeries(request).timesOfManyValues, 4);
      EXPECT_EQ(ReadIonosondeSeries(request).timesOfManyValues, 4);
      request.files = {withLong};
      EXPECT_EQ(ReadIonosondeSeries(request).timesOfManyValues, 5);
      // Another file repeating one time of the first, with another value.
      const std::string more = (dir.path() / "more.csv").string();
      test::WriteFile(more, "time,fof2,score\n1960-01-02T09:00:00Z,4.1,\n");
      request.files = {plain, more};
      EXPECT_EQ(ReadIonosondeSeries(request).timesOfManyValues, 5);
      // In time order, where pieces meet at a time of two values and at one of two equal ones.
      request.files = {sorted};
      EXPECT_EQ(ReadHourlySeries(request).timesOfManyValues, 4);
      EXPECT_EQ(ReadIonosondeSeries(request).timesOfManyValues, 4);
    }
  }
}

TEST(IonosondeImport, RecordBytesHoldTheDateTheValuesAndZeros) {
  test::TempDir dir;
  IonosondeImportRequest request = Request("giro", GiroParts, test::RootsIn(dir));
  request.overviewHour = 12;
  request.series.rules.acceptUnknownScore = true;
  ImportIonosonde(request);
  const std::string bytes = test::ReadFile(DailyRecordPath(request.roots, 1960, 1, 1));
  ASSERT_EQ(bytes.size(), 2512u);
  const auto int16At = [&](std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  EXPECT_EQ(int16At(10), 1960);
  EXPECT_EQ(int16At(12), 1);
  EXPECT_EQ(int16At(14), 1);
  EXPECT_EQ(int16At(1652), 575);  // the overview value: local hour 12, in hundredths of a MHz
  // With -1 accepted, the 18:00 UT sample of score -1 is the nearest for local hour 13.
  const Values values{5300, 5400, 5750, 6050, 6250};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(int16At(1654 + 2 * k), values[k]);
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (at >= 10 && at < 16) continue;
    if (at >= 1652 && at < 1664) continue;
    ASSERT_EQ(bytes[at], '\0') << "byte " << at;
  }
}

TEST(IonosondeImport, SpidrStationsAndPlainCsv) {
  test::TempDir inputs;
  std::string spidr = test::ReadFile(Fixture("spidr_two_stations.txt"));
  // Turns each line feed into CR LF. The step of 2 passes both characters; a smaller one would
  // find the line feed just inserted again, and the loop would not end.
  for (std::size_t at = 0; (at = spidr.find('\n', at)) != std::string::npos; at += 2) {
    spidr.replace(at, 1, "\r\n");
  }
  const std::string crlf = inputs.Write("spidr_crlf.txt", spidr);
  struct Case {
    const char* format;
    std::string file;
    std::string station;
    Values expected;
    int refused;
  };
  const Case cases[] = {
      {"spidr", crlf, "QZ421", {5250, 5375, 5500, 5625, 5812}, 0},
      // Missing value 9999.0, an empty value, 5.8125 rounded to the even 5812.
      {"spidr", Fixture("spidr_two_stations.txt"), "QZ421", {5250, 5375, 5500, 5625, 5812}, 0},
      {"spidr", Fixture("spidr_two_stations.txt"), "QY117", {7000, 0, 7250, 0, 0}, 0},
      // No score is acceptable; 40 is refused; an empty value and NaN are no sample.
      {"csv", Fixture("fof2_series.csv"), "", {5125, 5250, 0, 0, 5999}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.station);
    // The cases all write the record of 1 January 1960, so each needs an archive of its own.
    test::TempDir dir;
    IonosondeImportRequest request = Request(c.format, {c.file}, test::RootsIn(dir));
    request.series.station = c.station;
    const IonosondeImportResult result = ImportIonosonde(request);
    EXPECT_EQ(RecordValues(request.roots, 1960, 1, 1), c.expected);
    ASSERT_EQ(result.months.size(), 1u);
    EXPECT_EQ(result.months[0].refusedByScore, c.refused);
  }
}

TEST(IonosondeImport, AStationChosenAmongGiroFilesOfSeveral) {
  test::TempDir dir;
  const std::string other = dir.Write(
      "other.txt", "# URSI-Code QY117\n#Time CS foF2 QD\n1960-01-01T15:00:00.000Z 90 9.000 //\n");
  // The other station's file is read first, so the choice cannot rest on the first header met. Its
  // row at 15:00 UT would compete for local hour 10 if it were not left out.
  IonosondeImportRequest request =
      Request("giro", {other, GiroParts[0], GiroParts[1]}, test::RootsIn(dir));
  request.series.station = "QZ421";
  const IonosondeImportResult result = ImportIonosonde(request);
  EXPECT_EQ(RecordValues(request.roots, 1960, 1, 1), (Values{5300, 5400, 5750, 5900, 6250}));
  // The row of QY117 is not among the 125: only rows of the chosen station are counted.
  EXPECT_EQ(result.rows, 15 + 40 + 45 + 25);
  request.series.station = "QY117";
  // The first import has already written the record of 1 January.
  request.force = true;
  ImportIonosonde(request);
  // The record is replaced as a whole: slots for which the new station has no sample become 0 and
  // do not keep the values of QZ421.
  EXPECT_EQ(RecordValues(request.roots, 1960, 1, 1), (Values{9000, 0, 0, 0, 0}));
}

TEST(IonosondeImport, PicksShowTheChoiceOfEverySlot) {
  test::TempDir dir;
  IonosondeImportRequest request = Request("giro", GiroParts, test::RootsIn(dir));
  request.picksPath = dir / "picks.csv";
  ImportIonosonde(request);
  const std::string picks = test::ReadFile(request.picksPath);
  // The header and one line for each of the 5 × 5 slots, the empty ones included.
  EXPECT_EQ(std::count(picks.begin(), picks.end(), '\n'), 1 + 5 * 5);
  // Two lines in one string also check that they are neighbours: the header stands right before
  // the first slot, and day 4 runs on into day 5. Hour 13 of day 1 takes the sample at 17:45,
  // since the one at 18:00 has the refused score -1. An empty slot leaves the sample's fields
  // blank and has 0 kHz.
  for (const char* row : {
           "local_day,hour,target_ut,sample_ut,score,mhz,khz\n"
           "1960-01-01,10,1960-01-01T15:00:00Z,1960-01-01T15:15:00Z,95,5.300,5300\n",
           "1960-01-01,13,1960-01-01T18:00:00Z,1960-01-01T17:45:00Z,80,5.900,5900\n",
           "1960-01-02,12,1960-01-02T17:00:00Z,1960-01-02T17:00:07.250000Z,85,5.700,5700\n",
           "1960-01-03,10,1960-01-03T15:00:00Z,,,,0\n",
           "1960-01-04,14,1960-01-04T19:00:00Z,,,,0\n"
           "1960-01-05,10,1960-01-05T15:00:00Z,,,,0\n",
       }) {
    EXPECT_NE(picks.find(row), std::string::npos) << row;
  }
}

// A failing import leaves the archive and the picks file untouched.
void ExpectNothingWritten(const test::TempDir& dir) {
  // Holds both when the root is absent and when it has only empty folders; a temporary left below
  // it would be listed, hidden or not.
  EXPECT_EQ(FilesBelow(dir / "f"), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(dir / "picks.csv"));
}

TEST(IonosondeImport, BadInputStopsTheImportNamingFileAndLine) {
  const std::string giroHead = "# URSI-Code QZ421\n#Time CS foF2 QD\n";
  const std::string good = giroHead + "1960-01-01T15:00:00.000Z 90 5.000 //\n";
  struct Case {
    const char* name;
    const char* format;
    std::string badFile;  // read after `good`, from a file of its own
    std::string problem;  // the message after the file's path
  };
  const Case cases[] = {
      {"malformed row", "giro", giroHead + "1960-01-02T15:00:00.000Z 90 5.000 //\nnot a row\n",
       "line 4: time 'not' is not an ISO time like 2019-01-01T00:15:00Z"},
      {"missing field", "giro", giroHead + "1960-01-02T15:00:00.000Z 90\n",
       "line 3: misses a field: it has 2 of the 4 columns"},
      {"above the 16-bit field", "giro",
       giroHead + "1960-01-02T15:00:00.000Z 90 5.000 //\n1960-01-02T15:15:00.000Z 10 32.768 //",
       "line 4: fof2 32.768 MHz is above 32.767 MHz, the most a record's 16-bit kHz field holds"},
      {"glued parts", "giro", giroHead + "1960-01-02T15:00:00.000Z 90 5.000 //# URSI-Code QZ421\n",
       "line 3: has more fields than the 4 columns of its column line"},
      {"header without foF2", "giro", "# URSI-Code QZ421\n#Time CS hmF2 QD\n",
       "line 2: the column line names no foF2 column"},
      {"another GIRO station", "giro", "# URSI-Code QY117\n#Time CS foF2 QD\n",
       "line 1: names station QY117 after another: the input holds stations QY117, QZ421; "
       "choose one with --station"},
      {"two SPIDR stations", "spidr",
       "#Station code: QZ421\n#yyyy-MM-dd HH:mm,value,qualifier,description\n"
       "1960-01-01 15:00,5.0,/,/\n#Station code: QY117\n1960-01-01 15:00,5.0,/,/\n",
       "line 4: names station QY117 after another: the input holds stations QY117, QZ421; "
       "choose one with --station"},
      {"unreadable SPIDR value", "spidr", "#Station code: QZ421\n\n1960-01-01 15:00,5..0,/,/\n",
       "line 3: fof2 '5..0' is not a number"},
      {"CSV without the fof2 field", "csv", "time,fof2\n1960-01-01T15:00Z\n",
       "line 2: misses a field: a row is time,fof2 or time,fof2,score"},
  };
  for (const Case& c : cases) {
    // With 5-byte pieces the bad line is spread over several pieces, yet the message must name the
    // same line and quote the same text.
    for (std::size_t pieceSize : {std::size_t{1} << 21, std::size_t{5}}) {
      SCOPED_TRACE(std::string(c.name) + ", piece size " + std::to_string(pieceSize));
      test::TempDir dir;
      // A good file of the same format comes first, so that there is something to write when the
      // error is met, and so that lines are seen to be counted from the start of each file. The
      // formats are compared as std::string because == on two char pointers compares addresses.
      const std::string first =
          c.format == std::string("giro")
              ? dir.Write("first.txt", good)
              : dir.Write("first.txt", std::string(c.format) == "spidr"
                                           ? "#Station code: QZ421\n1960-01-01 15:00,5.0,/,/\n"
                                           : "time,fof2\n1960-01-01T15:00Z,5.0\n");
      const std::string bad = dir.Write("bad.txt", c.badFile);
      IonosondeImportRequest request = Request(c.format, {first, bad}, test::RootsIn(dir));
      request.series.pieceSize = pieceSize;
      // Without a picks path, the check for an absent picks file would say nothing.
      request.picksPath = dir / "picks.csv";
      try {
        ImportIonosonde(request);
        ADD_FAILURE() << "no error";
      } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), bad + ": " + c.problem);
      }
      ExpectNothingWritten(dir);
    }
  }
}

TEST(IonosondeImport, RefusesAnUnknownStationAndAnEmptyInput) {
  test::TempDir dir;
  IonosondeImportRequest request =
      Request("spidr", {Fixture("spidr_two_stations.txt")}, test::RootsIn(dir));
  request.series.station = "QX000";
  // The inner handler checks the message and throws on, so that EXPECT_THROW still sees the type
  // of the error.
  EXPECT_THROW(
      {
        try {
          ImportIonosonde(request);
        } catch (const InputError& e) {
          EXPECT_STREQ(e.what(),
                       "no header of the input names station QX000 (it names QY117, QZ421)");
          throw;
        }
      },
      InputError);
  // The unknown station has to go first, or it could be the reason for the second refusal as well.
  request.series.station.clear();
  request.series.files = {dir.Write("empty.txt", "#Station code: QZ421\n\n")};
  EXPECT_THROW(ImportIonosonde(request), InputError);
  ExpectNothingWritten(dir);
}

TEST(IonosondeImport, ReplacesARecordOnlyWhenForced) {
  test::TempDir dir;
  const ArchiveRoots roots = test::RootsIn(dir);
  const std::string day2 = DailyRecordPath(roots, 1960, 1, 2);
  // Values of 1 to 5 kHz cannot be confused with imported ones. The day is the second of the three
  // to be written, so an import that checked each record only on writing it would already have
  // left day 1 behind.
  const std::string old = test::RecordBytes(1960, 1, 2, {1, 2, 3, 4, 5});
  test::WriteFile(day2, old);
  IonosondeImportRequest request = Request("giro", GiroParts, roots);
  request.picksPath = dir / "picks.csv";
  try {
    ImportIonosonde(request);
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              day2 + ": already exists; an import replaces records only with --force");
  }
  EXPECT_EQ(FilesBelow(dir / "f"), std::vector<std::string>{"19600102.dbi"});
  EXPECT_EQ(test::ReadFile(day2), old);
  EXPECT_FALSE(fs::exists(dir / "picks.csv"));

  request.force = true;
  ImportIonosonde(request);
  EXPECT_EQ(RecordValues(roots, 1960, 1, 2), (Values{5500, 5600, 5700, 5800, 5900}));
  EXPECT_EQ(FilesBelow(dir / "f"),
            (std::vector<std::string>{"19600101.dbi", "19600102.dbi", "19600104.dbi"}));
}

// Any entry of a record's name counts as a record: a link (dangling too) or a folder, in a year
// folder that can be listed and in one that cannot (read permission taken away; root lists it
// anyway). The first in date order is named.
TEST(IonosondeImport, AnyEntryOfARecordsNameStopsAnImportWithoutForce) {
  using Make = std::function<void(const std::string&)>;
  // The link's target does not exist. fs::exists follows links and answers false for such a path,
  // although the name is taken.
  const Make makeLink = [](const std::string& path) { fs::create_symlink("nowhere", path); };
  const Make makeFolder = [](const std::string& path) { fs::create_directories(path); };
  for (const bool listable : {true, false}) {
    for (const Make& make : {makeLink, makeFolder}) {
      test::TempDir dir;
      const ArchiveRoots roots = test::RootsIn(dir);
      // Creating a link does not create the folders above it.
      fs::create_directories(dir / "f/d-disk/dbi/1960");
      // Day 4 is made before day 2, so that naming day 2 shows date order and not the order of
      // creation.
      make(DailyRecordPath(roots, 1960, 1, 4));
      make(DailyRecordPath(roots, 1960, 1, 2));
      // With only the execute right, a name in the folder can still be looked up but the folder
      // cannot be listed, so a check that rests on listing alone would find nothing.
      if (!listable) fs::permissions(dir / "f/d-disk/dbi/1960", fs::perms::owner_exec);
      try {
        ImportIonosonde(Request("giro", GiroParts, roots));
        ADD_FAILURE() << "no error";
      } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), DailyRecordPath(roots, 1960, 1, 2) +
                                             ": already exists; an import replaces records "
                                             "only with --force");
      }
      // Full rights are given back, because without them an ordinary user can neither list the
      // folder nor remove its entries.
      fs::permissions(dir / "f/d-disk/dbi/1960", fs::perms::owner_all);
      // Day 1 was free and comes before the day that stopped the import; it must not have been
      // written either.
      EXPECT_FALSE(fs::exists(DailyRecordPath(roots, 1960, 1, 1)));
    }
  }
}

// The existence check and the writing are made under the lock of the record folder: a second
// import into the same archive fails at once, and a failed import leaves no folder of its own.
TEST(IonosondeImport, OneImportAtATimeAndNoFolderLeftByAFailure) {
  test::TempDir dir;
  const ArchiveRoots roots = test::RootsIn(dir);
  {
    fs::create_directories(dir / "f/d-disk/dbi");
    // Stands for the other import. The lock is held to the end of the block, so it is released
    // before the folder is removed below.
    const FolderLock running(dir / "f/d-disk/dbi");
    IonosondeImportRequest request = Request("giro", GiroParts, roots);
    request.picksPath = dir / "picks.csv";
    try {
      ImportIonosonde(request);
      ADD_FAILURE() << "no error";
    } catch (const RebuildRunning& e) {
      EXPECT_EQ(std::string(e.what()), "another rebuild is running in " + dir / "f/d-disk/dbi");
    }
    ExpectNothingWritten(dir);
  }
  // The archive must be absent here, so that any folder found after the next failure is one the
  // import made.
  fs::remove_all(dir / "f");

  // The picks cannot be written (no such folder): the archive's folders are taken back.
  IonosondeImportRequest request = Request("giro", GiroParts, roots);
  request.picksPath = dir / "absent/picks.csv";
  EXPECT_THROW(ImportIonosonde(request), FileError);
  EXPECT_FALSE(fs::exists(dir / "f"));

  // Picks written into the record folder itself, under the one lock.
  request.picksPath = dir / "f/d-disk/dbi/picks.csv";
  // The failure before took the folders back, so the import has to create the record folder before
  // it can put the picks there.
  ImportIonosonde(request);
  EXPECT_TRUE(fs::exists(request.picksPath));
  EXPECT_EQ(RecordValues(roots, 1960, 1, 2), (Values{5500, 5600, 5700, 5800, 5900}));

  // An input whose days have no value writes no record and leaves no folder.
  test::TempDir empty;
  // The row is well formed, but --- is no value: the import succeeds with nothing to write, unlike
  // an input without rows, which is an error.
  const std::string unscaled = empty.Write(
      "unscaled.txt", "# URSI-Code QZ421\n#Time CS foF2 QD\n1960-01-01T15:00:00.000Z 90 --- //\n");
  const IonosondeImportResult none =
      ImportIonosonde(Request("giro", {unscaled}, test::RootsIn(empty)));
  EXPECT_EQ(none.recordsWritten, 0);
  EXPECT_FALSE(fs::exists(empty / "f"));
}

TEST(IonosondeImport, TheMedianBuilderReadsTheImportedArchive) {
  test::TempDir dir;
  const ArchiveRoots roots = test::RootsIn(dir);
  ImportIonosonde(Request("giro", GiroParts, roots));
  // January's F10.7 101 to 131: the 15th largest of 31 is 117.
  test::WriteIndexFile(roots, 1960, [](int, int day) { return 100.0f + day; });
  fs::create_directories(dir / "out");
  std::vector<std::string> log;
  MedianBuildOptions options;
  options.roots = roots;
  options.directory = dir / "out";
  ComputeMonthlyMedians(log, options).Commit();
  // The 14 imported values; the 7th largest of 6.25, 5.9, 5.9, 5.8, 5.75, 5.7, 5.6, 5.5, 5.4,
  // 5.3, 4.8, 4.7, 4.6, 4.5 is 5.6.
  EXPECT_EQ(test::ReadFile(dir / "out/fof2_f107_01.dat"), "1960 117.0  5.6\n");
  for (int month = 2; month <= 12; ++month) {
    char name[32];
    std::snprintf(name, sizeof name, "out/fof2_f107_%02d.dat", month);
    EXPECT_EQ(test::ReadFile(dir / name), "") << name;
  }
}

}  // namespace
}  // namespace fof2
