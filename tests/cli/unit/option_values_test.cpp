// The hour offsets of the command line: any decimals, rounded to the nearest microsecond (a tie
// away from zero). The expected counts are Fraction(text) x 3.6e9 rounded, worked in Python.
#include "cli/option_values.h"

#include <gtest/gtest.h>

#include <string>

namespace fof2 {
namespace {

TEST(OptionValues, HourOffsetsRoundToTheMicrosecond) {
  const struct {
    const char* text;
    Micros micros;
    bool rounded;
  } cases[] = {
      {"5.5", 19'800'000'000, false},
      {"-5", -18'000'000'000, false},
      {"-4.766666666666667", -17'160'000'000, true},  // "longitude / 15", 0.0000012 us off
      {"0.00000000125", 5, true},                     // 4.5 us exactly: away from zero
      {"-0.00000000125", -5, true},
      {"0.000000000138888888888888888888888889", 1, true},     // just above half
      {"-0.00000000013888888888888888888888888", 0, true},     // just below half
      {"0.000000000138888888888888888888888888889", 1, true},  // beyond the exact digits
      {"13.9999999999999999999", 50'400'000'000, true},
      {"14", 50'400'000'000, false},
  };
  for (const auto& c : cases) {
    bool rounded = !c.rounded;
    EXPECT_EQ(ParseHourOffset("--utc-offset", c.text, &rounded), c.micros) << c.text;
    EXPECT_EQ(rounded, c.rounded) << c.text;
  }
  for (const char* refused : {"14.0000000000000000000000001", "15", "1e2", "", "1.2.3"}) {
    EXPECT_THROW(ParseHourOffset("--utc-offset", refused), UsageError) << refused;
  }
  EXPECT_EQ(OffsetClockText(-17'160'000'000), "UT-04:46:00");
  EXPECT_EQ(OffsetClockText(19'800'000'001), "UT+05:30:00.000001");
  EXPECT_EQ(OffsetClockText(0), "UT+00:00:00");
}

}  // namespace
}  // namespace fof2
