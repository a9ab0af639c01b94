// The daily index files: one row of 28 numbers a day, the 26th the F10.7, in calendar order.
#include "data/index_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <iomanip>
#include <optional>
#include <string>
#include <vector>

#include "data/calendar.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

// A GFZ-like row: 25 numbers of its own (different in every row), the flux, then two more.
std::string Row(int day, const std::string& flux) {
  std::string row;
  for (int i = 0; i < 25; ++i) row += std::to_string(day * 100 + i) + (i < 7 ? " " : "  ");
  return row + flux + "    -1.0 2\n";
}

std::optional<IndexStream> OpenWritten(const test::TempDir& dir, const std::string& content) {
  return OpenIndexFile(dir.Write("gfz_1960.dat", content));
}

std::string Bits(std::optional<float> v) {
  if (!v) return "no value";
  std::ostringstream text;
  text << std::hexfloat << *v;
  return text.str();
}

class IndexFileYear : public testing::TestWithParam<int> {};

// Row n of the file carries the flux n + 0.5, so each day's value shows which row it came from.
TEST_P(IndexFileYear, DaysComeInCalendarOrderAndFebruaryFollowsTheLeapRule) {
  const int year = GetParam();
  const bool leap = year % 4 == 0;
  const int days = leap ? 366 : 365;
  std::string content;
  for (int n = 1; n <= days; ++n) content += Row(n, std::to_string(n) + ".5");
  test::TempDir dir;
  std::optional<IndexStream> stream = OpenWritten(dir, content);
  ASSERT_TRUE(stream);

  int n = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= DaysInMonth(year, month); ++day) {
      ++n;
      const std::optional<float> flux = ReadIndexDay(*stream);
      ASSERT_EQ(flux, n + 0.5f) << year << "-" << month << "-" << day;
      if (month == 3 && day == 1) {
        EXPECT_EQ(*flux, leap ? 61.5f : 60.5f);
      }
      if (month == 2 && day == 29) {
        EXPECT_EQ(*flux, 60.5f);
      }
    }
  }
  EXPECT_EQ(n, days);
  EXPECT_FALSE(stream->incomplete);
  EXPECT_EQ(ReadIndexDay(*stream), std::nullopt);  // nothing after the last day
  EXPECT_TRUE(stream->incomplete);
}

INSTANTIATE_TEST_SUITE_P(Years, IndexFileYear, testing::Values(1900, 1959, 1960, 2000, 2023),
                         testing::PrintToStringParamName());

TEST(IndexFile, FluxIsConvertedAsScanfConvertsAFloat) {
  struct Case {
    const char* text;
    float expected;
  };
  const Case cases[] = {
      {"167.7", 0x1.4f6666p+7f},
      {"69.9", 0x1.17999ap+6f},
      {"-1", -1.0f},
      {"-1.0", -1.0f},
      {"+5.", 5.0f},
      {".5", 0.5f},
      {"7E-1", 0x1.666666p-1f},
      {"1e2", 100.0f},
      {"-0", -0.0f},
      {"1e-50", 0.0f},  // underflow passes
      // Just above the midpoint between 1 and the next float: rounded straight to float, it
      // goes up; read as a double first, it would be the midpoint and round down to 1.
      {"1.0000000596046447753906251", 0x1.000002p+0f},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    std::optional<IndexStream> stream = OpenWritten(dir, Row(1, c.text));
    ASSERT_TRUE(stream);
    const std::optional<float> flux = ReadIndexDay(*stream);
    ASSERT_TRUE(flux) << c.text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*flux), std::bit_cast<std::uint32_t>(c.expected))
        << c.text << ": " << Bits(flux) << " instead of " << Bits(c.expected);
    EXPECT_FALSE(stream->incomplete) << c.text;
  }
}

TEST(IndexFile, SkipsHashLinesAndTakesCarriageReturnsAsWhiteSpace) {
  const std::string content =
      "# PURPOSE: This file distributes the geomagnetic planetary three-hour index Kp\r\n"
      "#\r\n"
      "#YYY MM DD  days  days_m  Bsr dB    Kp1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\r\n"
      "2025 01 07 33975 33975.5 2610 19  2.333  3.000  2.667  2.667  2.333  3.333  2.333  2.000"
      "    9   15   12   12    9   18    9    7    11 132    167.7    162.2 0\r\n"
      "#\n"
      "2025\t01\r08 33976 33976.5 2610 20  3.667  2.667  1.667  0.000  1.333  2.333  1.000\r\n"
      "0.667   22   12    6    0    5    9    4    3     8 119    -1.0    154.9 0\r\n"
      "#\r\n";
  test::TempDir dir;
  std::optional<IndexStream> stream = OpenWritten(dir, content);
  ASSERT_TRUE(stream);
  EXPECT_EQ(ReadIndexDay(*stream), 0x1.4f6666p+7f);
  EXPECT_EQ(ReadIndexDay(*stream), -1.0f);
  EXPECT_FALSE(stream->incomplete);
}

// The sunspot number, the observed and the adjusted flux of the published rows, by position.
TEST(IndexFile, ReadsTheNumberAtTheAskedPosition) {
  const std::string content =
      "2025 01 07 33975 33975.5 2610 19  2.333  3.000  2.667  2.667  2.333  3.333  2.333  2.000"
      "    9   15   12   12    9   18    9    7    11 132    167.7    162.2 0\n"
      "2025 01 08 33976 33976.5 2610 20  3.667  2.667  1.667  0.000  1.333  2.333  1.000"
      "  0.667   22   12    6    0    5    9    4    3     8   0    -1.0    154.9 3\n";
  struct Case {
    int position;
    std::vector<std::optional<float>> days;
  };
  const Case cases[] = {
      {24, {132.0f, 0.0f}},    {25, {167.7f, -1.0f}}, {26, {162.2f, 154.9f}},
      {0, {2025.0f, 2025.0f}}, {27, {0.0f, 3.0f}},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    std::optional<IndexStream> stream = OpenWritten(dir, content);
    ASSERT_TRUE(stream);
    std::vector<std::optional<float>> days;
    for (int d = 0; d < 2; ++d) days.push_back(ReadIndexDay(*stream, c.position));
    EXPECT_EQ(days, c.days) << c.position;
  }
}

// Files that do not hold every day: the days they hold keep their values, the rest have none.
TEST(IndexFile, DaysTheFileDoesNotHoldHaveNoValue) {
  const std::string day1 = Row(1, "70.5");
  const std::string day2 = Row(2, "80.5");
  const std::string day3 = Row(3, "90.5");
  std::string cutRow = Row(2, "80.5");
  cutRow.resize(cutRow.rfind(' '));  // the last number missing
  struct Case {
    const char* what;
    std::string content;
    int daysHeld;
  };
  const auto withToken = [&](const std::string& token) { return day1 + Row(2, token) + day3; };
  const Case cases[] = {
      {"empty file", "", 0},
      {"header only", "# header\n#\n", 0},
      {"two days of three", day1 + day2, 2},
      {"file ends within the second row", day1 + cutRow, 1},
      // The numbers are a stream: a short row takes the next row's first number, and the
      // file then ends within the last day.
      {"second row one number short", day1 + cutRow + "\n" + day3, 2},
      {"letter", withToken("F"), 1},
      {"number glued to letters", withToken("80.5abc"), 1},
      {"nan", withToken("nan"), 1},
      {"inf", withToken("inf"), 1},
      {"hexadecimal", withToken("0x50"), 1},
      {"exponent without digits", withToken("8e"), 1},
      {"sign alone", withToken("-"), 1},
      {"beyond the float range", withToken("1e39"), 1},
      {"hash after white space is no comment", day1 + "  # note\n" + day2 + day3, 1},
      {"hash within a row", day1 + "2025 01 02 # note\n" + day2 + day3, 1},
      {"hash comment at the end without line end", day1 + day2 + "# end", 2},
  };
  const std::optional<float> values[] = {70.5f, 80.5f, 90.5f};
  test::TempDir dir;
  for (const Case& c : cases) {
    std::optional<IndexStream> stream = OpenWritten(dir, c.content);
    ASSERT_TRUE(stream);
    for (int day = 0; day < 3; ++day) {
      const std::optional<float> flux = ReadIndexDay(*stream);
      EXPECT_EQ(flux, day < c.daysHeld ? values[day] : std::nullopt)
          << c.what << ", day " << day + 1 << ": " << Bits(flux);
    }
    EXPECT_TRUE(stream->incomplete) << c.what;
  }
}

// The numbers besides the flux are never used, but each must still be a number inside the float
// range, or the day is not held: the first number of the second day's row is the one replaced.
TEST(IndexFile, EveryNumberOfADayMustFitAFloat) {
  const auto Digits = [](const char* head, std::size_t zeros, const char* tail) {
    std::string digits(head);
    digits.append(zeros, '0');
    return digits.append(tail);
  };
  struct Case {
    std::string token;
    bool held;
  };
  const Case cases[] = {
      {"1e39", false},
      {"-1e39", false},
      {Digits("4", 38, ""), false},  // 4·10^38, without an exponent
      {Digits("1", 38, ""), true},   // 10^38
      {"3.4e38", true},
      {"1e-50", true},  // underflow passes
      {Digits("", 50, "1"), true},
      {Digits("4", 38, ".5"), false},
      {Digits("0.", 60, "4e39"), true},  // 4·10^-22
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const std::string row = Row(2, "80.5");
    std::optional<IndexStream> stream =
        OpenWritten(dir, Row(1, "70.5") + c.token + row.substr(row.find(' ')));
    ASSERT_TRUE(stream);
    EXPECT_EQ(ReadIndexDay(*stream), 70.5f) << c.token;
    const std::optional<float> flux = ReadIndexDay(*stream);
    EXPECT_EQ(flux, c.held ? std::optional<float>(80.5f) : std::nullopt)
        << c.token << ": " << Bits(flux);
    EXPECT_EQ(stream->incomplete, !c.held) << c.token;
  }
}

TEST(IndexFile, AMissingFileGivesNoStream) {
  test::TempDir dir;
  EXPECT_FALSE(OpenIndexFile((dir.path() / "gfz_1960.dat").string()));
}

TEST(IndexFile, ThePointStaysTheDecimalSeparatorUnderACommaLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr)
      << "the Russian locale is missing (scripts/install-deps generates it)";
  test::TempDir dir;
  std::optional<IndexStream> stream = OpenWritten(dir, Row(1, "167.7"));
  const std::optional<float> flux = stream ? ReadIndexDay(*stream) : std::nullopt;
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(flux, 0x1.4f6666p+7f) << Bits(flux);
}

}  // namespace
}  // namespace fof2
