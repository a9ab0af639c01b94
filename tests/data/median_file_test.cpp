// Reading and writing the monthly median files: scanf's field rules, the record limit, the
// line format and a missing file.
#include "data/median_file.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/file_error.h"
#include "support/temp_dir.h"
#include "test_files.h"

namespace fof2 {
namespace {

using test::SameBits;
using test::StreamOf;
using test::TextOf;

struct ReadCase {
  const char* what;
  const char* text;
  std::vector<MedianRecord> expected;
};

// Expected floats are the compiler's own decimal-to-float conversions of the same digits.
const ReadCase kReadCases[] = {
    {"two lines",
     "1950  72.3  9.8\n1951 100.0 10.0\n",
     {{1950, 72.3f, 9.8f}, {1951, 100.0f, 10.0f}}},
    {"no final line break",
     "1950  72.3  9.8\n1951 100.0 10.0",
     {{1950, 72.3f, 9.8f}, {1951, 100.0f, 10.0f}}},
    {"blank lines after the last record", "1950  72.3  9.8\n\n  \n\t\n", {{1950, 72.3f, 9.8f}}},
    {"empty file", "", {}},
    {"only white space", " \n\n", {}},
    {"last record breaks off after F10.7", "1950  72.3  9.8\n1951 100.0\n", {{1950, 72.3f, 9.8f}}},
    {"last record breaks off after the year", "1950  72.3  9.8\n1951", {{1950, 72.3f, 9.8f}}},
    {"record split over two lines",
     "1950 72.3\n9.8\n1951\n100.0\n\n10.0\n",
     {{1950, 72.3f, 9.8f}, {1951, 100.0f, 10.0f}}},
    {"tabs and CR LF line ends",
     "1950\t72.3\t9.8\r\n1951 \t 100.0\r\n10.0\r\n",
     {{1950, 72.3f, 9.8f}, {1951, 100.0f, 10.0f}}},
    {"a non-number ends the reading",
     "1950 72.3 9.8\nn/a 1 2\n1952 70.0 5.0\n",
     {{1950, 72.3f, 9.8f}}},
    {"a letter in the fof2 field", "1950 72.3 x\n1951 100.0 10.0\n", {}},
    {"exponents and signs as scanf takes them",
     "1950 7.23e1 +98e-1\n-1 -0.5 .5\n",
     {{1950, 72.3f, 9.8f}, {-1, -0.5f, 0.5f}}},
    // "%d" stops at the point, so the fraction becomes the next field.
    {"a fractional year shifts the fields", "1950.5 72.3 9.8\n", {{1950, 0.5f, 72.3f}}},
    {"a record after the last ends in a letter",
     "1950 72.3 9.8 1951 77.7 abc",
     {{1950, 72.3f, 9.8f}}},
};

TEST(ScanMedianRecords, FollowsScanfFieldRules) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.what);
    const auto in = StreamOf(c.text);
    const std::vector<MedianRecord> got = ScanMedianRecords(in.get(), "fixture").records;
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].Year, c.expected[k].Year) << "record " << k;
      EXPECT_TRUE(SameBits(c.expected[k].F107, got[k].F107)) << "record " << k;
      EXPECT_TRUE(SameBits(c.expected[k].Fof2, got[k].Fof2)) << "record " << k;
    }
  }
}

// Decimals just beside the midpoint of two neighbouring floats: rounded once, straight to float,
// they fall to the nearer float; rounded through double first they would land on the midpoint
// and then go to the even neighbour instead.
TEST(ScanMedianRecords, RoundsEachDecimalOnceToFloat) {
  struct Case {
    const char* digits;
    float expected;
  };
  const Case cases[] = {
      // just above 1 + 2^-24, the midpoint of 1 and 1 + 2^-23
      {"1.0000000596046447753906250001", 0x1.000002p+0f},
      // just below 1 + 3 * 2^-24, the midpoint of 1 + 2^-23 and 1 + 2^-22
      {"1.0000001788139343261718749999", 0x1.000002p+0f},
      // exactly on a midpoint: ties go to even
      {"1.000000059604644775390625", 0x1.0p+0f},
      {"1.000000178813934326171875", 0x1.000004p+0f},
      {"72.3", 0x1.213334p+6f},
      {"9.8", 0x1.39999ap+3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    const auto in = StreamOf(std::string("1950 ") + c.digits + " " + c.digits + "\n");
    const std::vector<MedianRecord> got = ScanMedianRecords(in.get(), "fixture").records;
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(SameBits(c.expected, got[0].F107));
    EXPECT_TRUE(SameBits(c.expected, got[0].Fof2));
  }
}

std::string Lines(int count, const char* tail = "") {
  std::string text;
  for (int k = 0; k < count; ++k) text += std::to_string(1900 + k) + "  70.0  5.0\n";
  return text + tail;
}

TEST(ScanMedianRecords, HoldsAtMostOneHundredRecords) {
  EXPECT_EQ(ScanMedianRecords(StreamOf(Lines(100)).get(), "fixture").records.size(), 100u);
  // A broken 101st record is no record: the file still holds 100.
  EXPECT_EQ(ScanMedianRecords(StreamOf(Lines(100, "2000 70.0")).get(), "fixture").records.size(),
            100u);
  try {
    ScanMedianRecords(StreamOf(Lines(101)).get(), "fof2_f107_05.dat");
    FAIL() << "101 records were accepted";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), "fof2_f107_05.dat");
    EXPECT_NE(std::string(e.what()).find("fof2_f107_05.dat"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("100"), std::string::npos) << e.what();
  }
}

TEST(MedianFileName, TwoDigitMonthNumber) {
  EXPECT_EQ(MedianFileName(1), "fof2_f107_01.dat");
  EXPECT_EQ(MedianFileName(9), "fof2_f107_09.dat");
  EXPECT_EQ(MedianFileName(12), "fof2_f107_12.dat");
  EXPECT_THROW(MedianFileName(0), std::out_of_range);
  EXPECT_THROW(MedianFileName(13), std::out_of_range);
}

TEST(ReadMedianFile, ReadsTheMonthsFileFromTheDataDirectory) {
  const test::TempDir dir;
  dir.Write("fof2_f107_03.dat", "1950  72.3  9.8\n");
  dir.Write("fof2_f107_04.dat", "1960 150.0 11.5\n1961 120.0 10.5\n");
  const std::vector<MedianRecord> march = ReadMedianFile(dir.path().string(), 3).records;
  ASSERT_EQ(march.size(), 1u);
  EXPECT_EQ(march[0].Year, 1950);
  EXPECT_EQ(ReadMedianFile(dir.path().string(), 4).records.size(), 2u);
}

TEST(ReadMedianFile, MissingFileNamesTheFile) {
  const test::TempDir dir;
  const std::string path = dir / "fof2_f107_07.dat";
  try {
    ReadMedianFile(dir.path().string(), 7);
    FAIL() << "a missing file was read";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), path);
    EXPECT_EQ(std::string(e.what()), path + ": could not be opened (No such file or directory)");
  }
}

struct LineCase {
  int year;
  float f107;
  float fof2;
  const char* line;
};

const LineCase kLineCases[] = {
    {1950, 72.3f, 9.8f, "1950  72.3  9.8\n"},
    {1989, 100.0f, 10.0f, "1989 100.0 10.0\n"},
    {2023, 285.4f, 13.1f, "2023 285.4 13.1\n"},
    // Exact binary ties round to even, as printf rounds them.
    {1960, 100.25f, 7.25f, "1960 100.2  7.2\n"},
    {1961, 100.75f, 7.75f, "1961 100.8  7.8\n"},
    // The float is widened as it is: 0.15f lies above 0.15, the double 0.15 below it.
    {1962, 0.15f, 0.15f, "1962   0.2  0.2\n"},
    {1963, 9.96f, 99.96f, "1963  10.0 100.0\n"},
};

TEST(WriteMedianLine, PrintsYearAndBothMediansInTheirWidths) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.line);
    test::FilePtr out(std::tmpfile());
    ASSERT_TRUE(out);
    WriteMedianLine(out.get(), "fixture", c.year, c.f107, c.fof2);
    EXPECT_EQ(TextOf(out.get()), c.line);
  }
}

// Every one-decimal value the file can hold comes back as the float it was written from.
TEST(WriteMedianLine, RoundTripsEveryOneDecimalValue) {
  test::FilePtr out(std::tmpfile());
  ASSERT_TRUE(out);
  std::vector<MedianRecord> written;
  for (int tenths = 0; tenths < 10000; ++tenths) {
    const std::string digits = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    float value = 0.0f;  // from_chars rounds the decimal straight to float, as the reader must
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    written.push_back({1948 + tenths % 76, value, value});
  }
  for (std::size_t begin = 0; begin < written.size(); begin += MaxMedianRecords) {
    test::FilePtr file(std::tmpfile());
    ASSERT_TRUE(file);
    for (std::size_t k = begin; k < begin + MaxMedianRecords; ++k) {
      WriteMedianLine(file.get(), "fixture", written[k].Year, written[k].F107, written[k].Fof2);
    }
    std::rewind(file.get());
    const std::vector<MedianRecord> read = ScanMedianRecords(file.get(), "fixture").records;
    ASSERT_EQ(read.size(), static_cast<std::size_t>(MaxMedianRecords));
    for (std::size_t k = 0; k < read.size(); ++k) {
      ASSERT_EQ(read[k].Year, written[begin + k].Year);
      ASSERT_TRUE(SameBits(written[begin + k].F107, read[k].F107));
      ASSERT_TRUE(SameBits(written[begin + k].Fof2, read[k].Fof2));
    }
  }
}

TEST(WriteMedianLine, FullDiskNamesTheFile) {
  test::FilePtr full(std::fopen("/dev/full", "w"));
  ASSERT_TRUE(full) << "/dev/full is needed for this test";
  try {
    WriteMedianLine(full.get(), "fof2_f107_02.dat", 1950, 72.3f, 9.8f);
    FAIL() << "a failed write was reported as written";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), "fof2_f107_02.dat");
    EXPECT_NE(std::string(e.what()).find("could not be written"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace fof2
