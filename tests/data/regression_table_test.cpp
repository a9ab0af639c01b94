// Reading and writing the regression tables: twelve groups of five fields, what an early end or
// a non-number leaves at 0, the "%f" line, and a missing file.
#include "data/regression_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "storage/file_error.h"
#include "support/temp_dir.h"
#include "test_files.h"

namespace fof2 {
namespace {

using test::SameBits;
using test::StreamOf;
using test::TextOf;

// Month index i of the fixture tables holds A = i + 0.5, B = -(i + 0.25), R2 = 0.5 + i / 32 and
// Corr = -0.75: all exact in binary, so the expected floats need no rounding.
float FixtureA(std::size_t i) { return static_cast<float>(i) + 0.5f; }
float FixtureB(std::size_t i) { return -(static_cast<float>(i) + 0.25f); }
float FixtureR2(std::size_t i) { return 0.5f + static_cast<float>(i) / 32.0f; }
constexpr float FixtureCorr = -0.75f;

std::string FixtureLine(std::size_t i) {
  char line[128];
  std::snprintf(line, sizeof line, "%zu %.2f %.2f %.6f %.2f\n", i + 1,
                static_cast<double>(FixtureA(i)), static_cast<double>(FixtureB(i)),
                static_cast<double>(FixtureR2(i)), static_cast<double>(FixtureCorr));
  return line;
}

std::string FixtureLines(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += FixtureLine(i);
  return text;
}

// How many leading entries, in the order A, B, R2, Corr of month 0, then month 1, ..., were
// filled; every entry after them must still be 0.
void ExpectFilledFields(const RegressionTable& t, std::size_t filled) {
  for (std::size_t i = 0; i < 12; ++i) {
    const float expected[4] = {FixtureA(i), FixtureB(i), FixtureR2(i), FixtureCorr};
    const float got[4] = {t.A[i], t.B[i], t.R2[i], t.Corr[i]};
    for (std::size_t f = 0; f < 4; ++f) {
      const bool read = 4 * i + f < filled;
      EXPECT_TRUE(SameBits(read ? expected[f] : 0.0f, got[f])) << "month " << i << " field " << f;
    }
  }
}

struct TableCase {
  const char* what;
  std::string text;
  int complete;        // months whose five fields were read
  std::size_t filled;  // entries filled, counted as ExpectFilledFields counts them
};

TEST(ReadRegressionTable, TwelveGroupsOfFiveFields) {
  std::string letterAtB = FixtureLines(2) + "3 2.50 zz 0.562500 -0.75\n" + FixtureLines(12);
  std::string oneLine = FixtureLines(12);
  for (char& c : oneLine) c = c == '\n' ? ' ' : c;
  std::string januaryAsSeven = FixtureLines(12);
  januaryAsSeven[0] = '7';
  std::string brokenDecember = FixtureLines(11) + "12 11.50 -11.25";
  const TableCase cases[] = {
      {"a complete table", FixtureLines(12), 12, 48},
      {"a thirteenth line is not read", FixtureLines(12) + "13 99 99 99 99\n", 12, 48},
      {"all groups on one line", oneLine, 12, 48},
      {"the month column is not compared", januaryAsSeven, 12, 48},
      {"eleven lines leave December at 0", FixtureLines(11), 11, 44},
      {"December breaks off after B", brokenDecember, 11, 46},
      {"a letter at B stops the whole table", letterAtB, 2, 9},
      {"an empty file", "", 0, 0},
      {"a non-number first", "month A B R2 Corr\n" + FixtureLines(12), 0, 0},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    RegressionTable table;
    EXPECT_EQ(ReadRegressionTable(StreamOf(c.text).get(), table), c.complete);
    ExpectFilledFields(table, c.filled);
  }
}

// A figure as the table prints it comes back as the nearest float, read straight from the digits.
TEST(ReadRegressionTable, ReadsPrintedFiguresAsTheNearestFloat) {
  RegressionTable table;
  const auto in = StreamOf(
      "1 7633.969238 -275902.843750 0.942625 0.970889\n"
      "2 0.039065 2.191236 1.0000000596046447753906250001 -0.0\n");
  EXPECT_EQ(ReadRegressionTable(in.get(), table), 2);
  EXPECT_TRUE(SameBits(0x1.dd1f82p+12f, table.A[0]));
  EXPECT_TRUE(SameBits(-0x1.0d6fb6p+18f, table.B[0]));
  EXPECT_TRUE(SameBits(0.942625f, table.R2[0]));
  EXPECT_TRUE(SameBits(0.970889f, table.Corr[0]));
  EXPECT_TRUE(SameBits(0.039065f, table.A[1]));
  EXPECT_TRUE(SameBits(0x1.000002p+0f, table.R2[1]));  // not 1: no detour through double
  EXPECT_TRUE(SameBits(-0.0f, table.Corr[1]));
}

TEST(LoadRegressionTable, ReadsTheNamedFile) {
  const test::TempDir dir;
  dir.Write("ABCf2.dat", FixtureLines(12));
  dir.Write("ABCne.dat", FixtureLines(11));
  RegressionTable f2;
  EXPECT_EQ(LoadRegressionTable(dir / F2TableFileName, f2), 12);
  ExpectFilledFields(f2, 48);
  RegressionTable ne;
  EXPECT_EQ(LoadRegressionTable(dir / NeTableFileName, ne), 11);
  ExpectFilledFields(ne, 44);
}

TEST(LoadRegressionTable, MissingFileNamesTheFileAndLeavesTheTable) {
  const test::TempDir dir;
  const std::string path = dir / "ABCne.dat";
  RegressionTable table;
  table.A[3] = 1.5f;
  try {
    LoadRegressionTable(path, table);
    FAIL() << "a missing table was loaded";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), path);
    EXPECT_EQ(std::string(e.what()), path + ": could not be opened (No such file or directory)");
  }
  EXPECT_EQ(table.A[3], 1.5f);
}

struct LineCase {
  int month;
  float a, b, r2, corr;
  const char* line;
};

const LineCase kLineCases[] = {
    {1, 0.5f, -1.25f, 1.0f, -1.0f, "1 0.500000 -1.250000 1.000000 -1.000000\n"},
    {12, 7633.969238f, -275902.84375f, 0.0f, -0.0f,
     "12 7633.969238 -275902.843750 0.000000 -0.000000\n"},
    // Exact binary ties at the seventh decimal round to even: 1/128 and 3/128.
    {3, 0x1p-7f, 0x3p-7f, -0x1p-7f, -0x3p-7f, "3 0.007812 0.023438 -0.007812 -0.023438\n"},
    // The float's own value is rounded: 5e-7f lies below 5e-7, 1.5e-6f above 1.5e-6.
    {4, 5e-7f, -1.5e-6f, 0.0f, 0.0f, "4 0.000000 -0.000002 0.000000 0.000000\n"},
    // Seventh significant digit onwards as the float holds it.
    {5, 0.1f, 123456.789f, 0.942625f, 0.970889f, "5 0.100000 123456.789062 0.942625 0.970889\n"},
};

TEST(WriteRegressionLine, PrintsSixDecimalsOfEachFloat) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.line);
    test::FilePtr out(std::tmpfile());
    ASSERT_TRUE(out);
    WriteRegressionLine(out.get(), "fixture", c.month, c.a, c.b, c.r2, c.corr);
    EXPECT_EQ(TextOf(out.get()), c.line);
  }
}

// Values the table builder writes come back exactly when they need no more than six decimals.
TEST(WriteRegressionLine, RoundTripsThroughTheReader) {
  test::FilePtr out(std::tmpfile());
  ASSERT_TRUE(out);
  for (std::size_t i = 0; i < 12; ++i) {
    WriteRegressionLine(out.get(), "fixture", static_cast<int>(i) + 1, FixtureA(i), FixtureB(i),
                        FixtureR2(i), FixtureCorr);
  }
  std::rewind(out.get());
  RegressionTable table;
  EXPECT_EQ(ReadRegressionTable(out.get(), table), 12);
  ExpectFilledFields(table, 48);
}

TEST(WriteRegressionLine, FullDiskNamesTheFile) {
  test::FilePtr full(std::fopen("/dev/full", "w"));
  ASSERT_TRUE(full) << "/dev/full is needed for this test";
  try {
    WriteRegressionLine(full.get(), "ABCf2.dat", 1, 0.5f, 2.0f, 0.9f, 0.95f);
    FAIL() << "a failed write was reported as written";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), "ABCf2.dat");
    EXPECT_NE(std::string(e.what()).find("could not be written"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace fof2
