// A reading that stops before the end of a monthly median file: the records before the stop stay
// exactly as the field rules give them, and the report says where, why and what is used.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/median_file.h"
#include "test_files.h"

namespace fof2 {
namespace {

using test::SameBits;
using test::StreamOf;
using Kind = MedianReadStop::Kind;

struct StopCase {
  const char* what;
  const char* text;
  std::size_t records;
  std::optional<Kind> kind;  // empty: the reading reaches the end of the file
  int line = 0;
  const char* lineText = "";
  const char* field = "";
  const char* read = "";
  int misreadYear = 0;  // the used record that is wrong, 0 for none
};

const StopCase kStopCases[] = {
    {"complete file", "1950 72.3 9.8\n1951 80.0 9.9\n", 2, std::nullopt},
    {"trailing white space and blank lines", "1950 72.3 9.8\n\n \t\r\n", 1, std::nullopt},
    {"empty file", "", 0, std::nullopt},
    {"decimal comma in fof2: the record is read as 6 and the next field stops it",
     "1977 100.0 6.5\n1978 106.3 6,7\n1979 120.0 7.1\n", 2, Kind::NotANumber, 2, "1978 106.3 6,7",
     "6,7", "6", 1978},
    {"decimal comma in F10.7: the record breaks there and is left out",
     "1977 100.0 6.5\r\n1978 106,3 6.7\r\n", 1, Kind::NotANumber, 2, "1978 106,3 6.7", "106,3",
     "106"},
    {"a letter as fof2", "1977 100.0 6.5\n1978 106.3 x\n", 1, Kind::NotANumber, 2, "1978 106.3 x",
     "x"},
    {"a letter glued to fof2", "1977 100.0 6.5\n1978 106.3 6.7b\n", 2, Kind::NotANumber, 2,
     "1978 106.3 6.7b", "6.7b", "6.7", 1978},
    {"a header line", "year f107 fof2\n1977 100.0 6.5\n", 0, Kind::NotANumber, 1, "year f107 fof2",
     "year"},
    {"a non-number after blank lines names its own line", "1977 100.0 6.5\n\n\n--\n", 1,
     Kind::NotANumber, 4, "--", "--"},
    {"the file ends after the year and F10.7", "1977 100.0 6.5\n1978 106.3\n", 1, Kind::CutRecord,
     2, "1978 106.3"},
    {"the file ends after the year, followed by white space", "1977 100.0 6.5\n1978  \n\n", 1,
     Kind::CutRecord, 2, "1978  "},
    {"a record cut across lines is placed at its first line", "1977 100.0\n6.5\n1978\n106.3", 1,
     Kind::CutRecord, 3, "1978"},
};

TEST(MedianReadStop, SaysWhereAndWhyTheReadingStopped) {
  for (const StopCase& c : kStopCases) {
    SCOPED_TRACE(c.what);
    const MedianReading reading = ScanMedianRecords(StreamOf(c.text).get(), "fof2_f107_01.dat");
    EXPECT_EQ(reading.records.size(), c.records);
    ASSERT_EQ(reading.stop.has_value(), c.kind.has_value());
    const std::optional<MedianRecord> misread = reading.Misread();
    EXPECT_EQ(misread ? misread->Year : 0, c.misreadYear);
    if (!reading.stop) {
      EXPECT_EQ(reading.StopReport(), "");
      continue;
    }
    EXPECT_EQ(reading.stop->kind, *c.kind);
    EXPECT_EQ(reading.stop->line, c.line);
    EXPECT_EQ(reading.stop->lineText, c.lineText);
    EXPECT_EQ(reading.stop->field, c.field);
    EXPECT_EQ(reading.stop->read, c.read);
  }
}

// The first record of a file with a comma: the wrong record is used, and the report names it.
TEST(MedianReadStop, ReportNamesFileLineTextAndTheWrongRecord) {
  const MedianReading comma = ScanMedianRecords(
      StreamOf("1977 100.0 6.5\n1978 106.3 6,7\n1979 120.0 7.1\n").get(), "fof2_f107_01.dat");
  ASSERT_EQ(comma.records.size(), 2u);
  EXPECT_TRUE(SameBits(6.0f, comma.records[1].Fof2));
  EXPECT_EQ(comma.StopReport(),
            "fof2_f107_01.dat: line 2 \"1978 106.3 6,7\": the reading stops at \",7\" in \"6,7\", "
            "which is not a number; the record of 1978 is wrong already: its fof2 \"6,7\" was read "
            "as \"6\" (a decimal comma? the files take a point); 2 records used, the rest of the "
            "file is not read");

  const MedianReading header =
      ScanMedianRecords(StreamOf("year f107 fof2\n1977 100.0 6.5\n").get(), "fof2_f107_03.dat");
  EXPECT_EQ(header.NoRecordReason(),
            "line 1 \"year f107 fof2\": the reading stops at \"year\", which is not a number");

  const MedianReading cut =
      ScanMedianRecords(StreamOf("1977 100.0 6.5\n1978 106.3").get(), "fof2_f107_02.dat");
  EXPECT_EQ(cut.StopDetails(),
            "line 2 \"1978 106.3\": the file ends after 2 of the 3 fields of a record; the record "
            "of 1978 is left out; 1 record used");

  const MedianReading empty = ScanMedianRecords(StreamOf(" \n").get(), "fof2_f107_02.dat");
  EXPECT_EQ(empty.NoRecordReason(), "the file holds no field");
}

// The report quotes the line as text a window and a terminal show as it is: control bytes and
// bytes that are no UTF-8 character become "?", letters stay, a long line is cut.
TEST(MedianReadStop, ReportQuotesTheLineAsPlainText) {
  const struct {
    std::string line;
    std::string quoted;
  } cases[] = {
      {"год f107 fof2", "\"год f107 fof2\""},
      {"\x01\x7fx", "\"??x\""},
      {"a\xff\xfe"
       "b",
       "\"a??b\""},
      {"\xd0 cut", "\"? cut\""},           // a lead byte without its continuation
      {"\xe0\x80\xafx", "\"???x\""},       // an overlong "/"
      {"\xed\xa0\x80x", "\"???x\""},       // a surrogate
      {"\xf4\x90\x80\x80x", "\"????x\""},  // beyond U+10FFFF
      {std::string(500, 'z'), "\"" + std::string(80, 'z') + "...\""},
      {std::string(79, 'z') + "ж" + "tail", "\"" + std::string(79, 'z') + "ж...\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const MedianReading reading =
        ScanMedianRecords(StreamOf("1977 100.0 6.5\n" + c.line + "\n").get(), "f");
    ASSERT_TRUE(reading.stop);
    const std::string report = reading.StopReport();
    EXPECT_EQ(report.substr(0, report.find(':', 3)), "f: line 2 " + c.quoted);
  }
}

// The records the scan keeps are exactly those of one "%lld %f %f" per record, and it reports a
// stop exactly when that loop ends on anything but the end of the file, with as many fields read.
TEST(MedianReadStop, KeepsTheRecordsOfScanfWholeRecordReading) {
  const char* pieces[] = {"1950", "72.3", "9.8",   "6,7",  "x",  "-",  "+", "1e", "1e5", ".5",
                          "nan",  "inf",  "0x1p3", "12ab", "7.", "\n", " ", "\t", "\r\n"};
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 14);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int k = length(random); k > 0; --k) {
      text += pieces[pick(random)];
      if (random() % 3 != 0) text += ' ';
    }
    SCOPED_TRACE(text);
    std::vector<MedianRecord> expected;
    int last = 0;
    {
      const auto in = StreamOf(text);
      long long year = 0;
      MedianRecord r;
      while ((last = std::fscanf(in.get(), "%lld %f %f", &year, &r.F107, &r.Fof2)) == 3) {
        r.Year = static_cast<std::int32_t>(year);
        expected.push_back(r);
      }
    }
    const MedianReading reading = ScanMedianRecords(StreamOf(text).get(), "fuzzed");
    ASSERT_EQ(reading.records.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(reading.records[k].Year, expected[k].Year);
      EXPECT_TRUE(SameBits(expected[k].F107, reading.records[k].F107));
      EXPECT_TRUE(SameBits(expected[k].Fof2, reading.records[k].Fof2));
    }
    ASSERT_EQ(reading.stop.has_value(), last != EOF);
    if (reading.stop) {
      EXPECT_EQ(reading.stop->fieldsRead, last);
    }
  }
}

}  // namespace
}  // namespace fof2
