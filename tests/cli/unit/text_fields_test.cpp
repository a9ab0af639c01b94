// How the batch output spells numbers, colours and texts, whatever the locale.
#include "cli/text_fields.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace fof2 {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The values the views hand over: years, widened floats, kHz, extremes and specials.
const double Values[] = {0.0,
                         -0.0,
                         1950.0,
                         0.1,
                         static_cast<double>(72.3f),
                         -250.125,
                         1e21,
                         1e-7,
                         5e-324,
                         std::numeric_limits<double>::max(),
                         Inf,
                         -Inf,
                         16777217.0,
                         static_cast<double>(1e-45f)};

// "%.17g" in the C locale is the definition; printf itself is the independent spelling.
TEST(TextFields, ExactNumberIsPrintfsSeventeenDigits) {
  std::setlocale(LC_ALL, "C");
  for (const double value : Values) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.17g", value);
    EXPECT_EQ(ExactNumberText(value), expected) << expected;
  }
  EXPECT_EQ(ExactNumberText(NaN), "nan");
  EXPECT_EQ(ExactNumberText(-NaN), "nan");
}

TEST(TextFields, ShortAndReadableNumbersReadBackAndPreferTheFloatSpelling) {
  const struct {
    double value;
    const char* shortest;
    const char* readable;
  } cases[] = {
      {0.1, "0.1", "0.1"},
      {static_cast<double>(72.3f), "72.30000305175781", "72.3"},
      {static_cast<double>(0.1f), "0.10000000149011612", "0.1"},
      {1950.0, "1950", "1950"},
      {-0.0, "-0", "-0"},
      {16777217.0, "16777217", "16777217"},  // not a float: the double's own text
      {1e300, "1e+300", "1e+300"},
      {static_cast<double>(1e-45f), "1.401298464324817e-45", "1e-45"},
      {Inf, "inf", "inf"},
      {NaN, "nan", "nan"},
      {-NaN, "nan", "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shortest);
    EXPECT_EQ(ShortNumberText(c.value), c.shortest);
    EXPECT_EQ(ReadableNumberText(c.value), c.readable);
  }
  // Read back with strtod, which also takes a subnormal (stod refuses it as out of range).
  std::setlocale(LC_ALL, "C");
  for (const double value : Values) {
    EXPECT_EQ(std::strtod(ShortNumberText(value).c_str(), nullptr), value)
        << ShortNumberText(value);
  }
}

TEST(TextFields, ColourIsSixUpperCaseHexDigitsAtLeast) {
  const struct {
    Colour colour;
    const char* text;
  } cases[] = {{Blue, "0xFF0000"}, {Red, "0x0000FF"},      {Green, "0x008000"},
               {0, "0x000000"},    {0xABCDEF, "0xABCDEF"}, {0x1234567, "0x1234567"}};
  for (const auto& c : cases) EXPECT_EQ(ColourText(c.colour), c.text);
}

TEST(TextFields, EscapingKeepsOneOperationOnOneLine) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"", ""},
      {"Линейный тренд  0.25 кГц/год", "Линейный тренд  0.25 кГц/год"},
      {"a\tb\nc\rd\\e", "a\\tb\\nc\\rd\\\\e"},
      {"\\n", "\\\\n"},
      {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapedText(c.text), c.escaped);
}

}  // namespace
}  // namespace fof2
