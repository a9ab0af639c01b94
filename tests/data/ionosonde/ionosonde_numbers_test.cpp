// The exact readings of ionosonde fields: fof2 text to kHz without a binary float, decimal
// equality, ISO times to microseconds and the Gregorian calendar.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/ionosonde/decimal_text.h"
#include "data/ionosonde/ionosonde_format.h"
#include "data/ionosonde/utc_time.h"

namespace fof2 {
namespace {

struct KilohertzCase {
  const char* text;
  bool number;
  bool negative;
  bool tooLarge;
  std::int64_t magnitude;
};

TEST(IonosondeDecimal, ThousandthsRoundHalfToEvenFromTheDigits) {
  const KilohertzCase cases[] = {
      {"4.525", true, false, false, 4525},
      {"4.5", true, false, false, 4500},
      {"4", true, false, false, 4000},
      {".5", true, false, false, 500},
      {"4.", true, false, false, 4000},
      {"+4.5", true, false, false, 4500},
      {"004.5250", true, false, false, 4525},
      // Ties go to the even neighbour; anything past the tie goes up.
      {"4.0005", true, false, false, 4000},
      {"4.0015", true, false, false, 4002},
      {"4.0025", true, false, false, 4002},
      {"4.00250000001", true, false, false, 4003},
      {"4.00249999999", true, false, false, 4002},
      // A double would round these the other way: 2.0005 is 2.000500000000000167 as a double,
      // 0.5015 is 0.501499999999999946.
      {"2.0005", true, false, false, 2000},
      {"0.5015", true, false, false, 502},
      {"0.0004", true, false, false, 0},
      {"0.0005", true, false, false, 0},
      {"0.0006", true, false, false, 1},
      {"32.767", true, false, false, 32767},
      {"32.7675", true, false, false, 32768},
      {"4525e-3", true, false, false, 4525},
      {"0.4525E1", true, false, false, 4525},
      {"4.525e+0", true, false, false, 4525},
      {"-4.5", true, true, false, 4500},
      {"-0.000", true, false, false, 0},
      {"0", true, false, false, 0},
      {"1e999999999999", true, false, true, 0},
      {"0e999999999999", true, false, false, 0},
      {"1e-999999999999", true, false, false, 0},
      {"99999999999999999999", true, false, true, 0},
      {"", false, false, false, 0},
      {".", false, false, false, 0},
      {"-", false, false, false, 0},
      {"4.5.1", false, false, false, 0},
      {"4,5", false, false, false, 0},
      {"4.5 ", false, false, false, 0},
      {" 4.5", false, false, false, 0},
      {"4.5e", false, false, false, 0},
      {"nan", false, false, false, 0},
      {"inf", false, false, false, 0},
      {"0x1p2", false, false, false, 0},
      {"---", false, false, false, 0},
  };
  for (const KilohertzCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<DecimalParts> parts = SplitDecimal(c.text);
    ASSERT_EQ(parts.has_value(), c.number);
    if (!c.number) continue;
    const Thousandths khz = ToThousandths(*parts);
    EXPECT_EQ(khz.negative, c.negative);
    EXPECT_EQ(khz.tooLarge, c.tooLarge);
    if (!c.tooLarge) {
      EXPECT_EQ(khz.magnitude, c.magnitude);
    }
  }
}

TEST(IonosondeDecimal, EveryThreeDecimalValueAndEveryTieBelowTheFieldLimit) {
  for (int khz = 0; khz <= 32767; ++khz) {
    const std::string three =
        std::to_string(khz / 1000) + "." + std::to_string(1000 + khz % 1000).substr(1);
    ASSERT_EQ(ToThousandths(*SplitDecimal(three)).magnitude, khz) << three;
    // khz + 0.5 kHz: the even one of khz and khz + 1.
    const std::string tie = three + "5";
    ASSERT_EQ(ToThousandths(*SplitDecimal(tie)).magnitude, khz % 2 == 0 ? khz : khz + 1) << tie;
  }
}

// A fof2 field as a row takes it, against the decimal reading itself: every text of up to three
// whole digits and four decimals (the short spellings are read at once), signs and exponents.
TEST(IonosondeDecimal, AFieldReadsAsItsDecimalDoes) {
  std::vector<std::string> texts = {"+5.1",  "-5.1",   "5e0",    ".5",      "5.",     "0",
                                    "0.000", "32.767", "32.768", "32.7675", "99.999", "05.10"};
  for (int whole = 0; whole < 1000; whole += 7) {
    for (const int digits : {0, 1, 2, 3}) {
      texts.push_back(std::to_string(whole) + (digits ? "." : ""));
      texts.push_back(std::to_string(whole % 100));
    }
  }
  for (int fraction = 0; fraction < 10000; fraction += 13) {
    for (const char* whole : {"0", "4", "12", "32", "032"}) {
      for (int width = 1; width <= 4; ++width) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, width > static_cast<int>(digits.size()) ? width - digits.size() : 0, '0');
        texts.push_back(std::string(whole) + "." + digits);
      }
    }
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    IonosondeRow row;
    const std::string problem = ionosonde::ReadMegahertz(text, row);
    const std::optional<DecimalParts> parts = SplitDecimal(text);
    ASSERT_TRUE(parts);
    const Thousandths khz = ToThousandths(*parts);
    if (khz.tooLarge || (!khz.negative && khz.magnitude > MaxKilohertz)) {
      EXPECT_NE(problem, "");
      continue;
    }
    EXPECT_EQ(problem, "");
    EXPECT_EQ(row.isSample, !khz.negative && khz.magnitude > 0);
    if (!row.isSample) continue;
    EXPECT_EQ(row.kilohertz, khz.magnitude);
    const std::optional<ScaledDecimal> exact = ScaledOf(*parts);
    ASSERT_EQ(row.exactFits, exact.has_value());
    if (exact) {
      EXPECT_EQ(row.exact, *exact);
    }
  }
}

TEST(IonosondeDecimal, ValuesCompareByNumberNotSpelling) {
  const auto value = [](const char* text) { return ValueOf(*SplitDecimal(text)); };
  EXPECT_EQ(value("9999.0"), value("9999"));
  EXPECT_EQ(value("9999"), value("9.999e3"));
  EXPECT_EQ(value("009999.000"), value("+9999"));
  EXPECT_EQ(value("0"), value("-0.0"));
  EXPECT_EQ(value(".5"), value("0.50"));
  EXPECT_NE(value("9999"), value("-9999"));
  EXPECT_NE(value("9999"), value("999.9"));
  EXPECT_NE(value("9999"), value("99990"));
  EXPECT_NE(value("0.001"), value("0.01"));
}

TEST(IonosondeTime, CalendarRoundTripsDayByDayWithGregorianMonths) {
  EXPECT_EQ(DaysFromCivil({1970, 1, 1}), 0);
  EXPECT_EQ(DaysFromCivil({2019, 1, 1}), 17897);
  EXPECT_EQ(DaysFromCivil({1959, 12, 31}), -3654);
  EXPECT_EQ(DaysFromCivil({2000, 2, 29}), 11016);
  EXPECT_EQ(DaysFromCivil({1948, 1, 1}), -8036);
  CivilDate expected{1899, 12, 31};
  for (std::int64_t day = DaysFromCivil(expected); day <= DaysFromCivil({2101, 1, 1}); ++day) {
    const CivilDate date = CivilFromDays(day);
    ASSERT_EQ(date, expected) << day;
    ASSERT_EQ(DaysFromCivil(date), day);
    const bool leap =
        expected.year % 4 == 0 && (expected.year % 100 != 0 || expected.year % 400 == 0);
    const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (++expected.day > lengths[expected.month - 1]) {
      expected.day = 1;
      if (++expected.month > 12) expected = {expected.year + 1, 1, 1};
    }
  }
}

TEST(IonosondeTime, IsoTimesReadToTheMicrosecond) {
  const Micros jan1 = 17897 * MicrosPerDay;
  struct Case {
    const char* text;
    std::optional<Micros> expected;
  };
  const Case cases[] = {
      {"2019-01-01T00:15:00.000Z", jan1 + 15 * MicrosPerMinute},
      {"2019-01-01T00:15:00Z", jan1 + 15 * MicrosPerMinute},
      {"2019-01-01T00:15Z", jan1 + 15 * MicrosPerMinute},
      {"2019-01-01 00:15", jan1 + 15 * MicrosPerMinute},
      {"2019-01-01T00:15:30.5Z", jan1 + 15 * MicrosPerMinute + 30'500'000},
      {"2019-01-01T00:15:00.000001Z", jan1 + 15 * MicrosPerMinute + 1},
      // Finer than a microsecond and not zero: one microsecond later, never on the edge.
      {"2019-01-01T00:15:00.0000001Z", jan1 + 15 * MicrosPerMinute + 1},
      {"2019-01-01T00:15:00.0000000Z", jan1 + 15 * MicrosPerMinute},
      {"2019-01-01T05:15:00+05:00", jan1 + 15 * MicrosPerMinute},
      {"2018-12-31T22:45:00-0130", jan1 + 15 * MicrosPerMinute},
      {"2019-01-01T23:59:60Z", jan1 + MicrosPerDay},
      {"1959-12-31T23:00:00Z", -3654 * MicrosPerDay + 23 * MicrosPerHour},
      {"2000-02-29T12:00:00Z", 11016 * MicrosPerDay + 12 * MicrosPerHour},
      {"2019-02-29T00:00Z", std::nullopt},
      {"1900-02-29T00:00Z", std::nullopt},
      {"2019-13-01T00:00Z", std::nullopt},
      {"2019-00-01T00:00Z", std::nullopt},
      {"2019-01-32T00:00Z", std::nullopt},
      {"2019-01-01T24:00Z", std::nullopt},
      {"2019-01-01T00:60Z", std::nullopt},
      {"2019-01-01T00:15:61Z", std::nullopt},
      {"2019-01-01", std::nullopt},
      {"2019-01-01T", std::nullopt},
      {"2019-01-01T00:15:00.Z", std::nullopt},
      {"2019-01-01T00:15:00Zx", std::nullopt},
      {"2019-01-01T00:15:00+05", std::nullopt},
      {"2019-1-01T00:15Z", std::nullopt},
      {"19-01-01T00:15Z", std::nullopt},
      {" 2019-01-01T00:15Z", std::nullopt},
      {"2019-01-01t00:15Z", std::nullopt},
      {"", std::nullopt},
  };
  // Twice, the second time backwards: a date read just before never changes what a text reads.
  for (const Case& c : cases) {
    EXPECT_EQ(ParseIsoTime(c.text), c.expected) << c.text;
  }
  for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
    EXPECT_EQ(ParseIsoTime(c->text), c->expected) << c->text;
  }
}

TEST(IonosondeTime, FormatsWholeSecondsAndFractions) {
  const Micros jan1 = 17897 * MicrosPerDay;
  EXPECT_EQ(FormatIsoTime(jan1 + 15 * MicrosPerMinute), "2019-01-01T00:15:00Z");
  EXPECT_EQ(FormatIsoTime(jan1 + 15 * MicrosPerMinute + 30'000'001), "2019-01-01T00:15:30.000001Z");
  EXPECT_EQ(FormatIsoTime(-1), "1969-12-31T23:59:59.999999Z");
  EXPECT_EQ(FormatIsoTime(-3654 * MicrosPerDay), "1959-12-31T00:00:00Z");
  EXPECT_EQ(DayOf(-1), -1);
  EXPECT_EQ(DayOf(0), 0);
  EXPECT_EQ(DayOf(MicrosPerDay - 1), 0);
  EXPECT_EQ(FormatDate({1960, 2, 9}), "1960-02-09");
}

}  // namespace
}  // namespace fof2
