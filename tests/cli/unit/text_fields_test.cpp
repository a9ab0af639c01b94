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

// Each value by the shortest text of the type the view stored it in; a value that type cannot
// hold keeps its double text.
TEST(TextFields, StoredNumberIsTheShortestTextOfItsType) {
  const struct {
    double value;
    Stored stored;
    const char* text;
  } cases[] = {
      {static_cast<double>(8.7f), Stored::Float, "8.7"},
      {static_cast<double>(8.7f), Stored::Double, "8.699999809265137"},
      {8.7, Stored::Float, "8.7"},  // not a float: its double text, which is short too
      {static_cast<double>(0.1f), Stored::Float, "0.1"},
      {static_cast<double>(1e-45f), Stored::Float, "1e-45"},
      {static_cast<double>(3.4028235e38f), Stored::Float, "3.4028235e+38"},
      {-497.72826582193375, Stored::Double, "-497.72826582193375"},
      {-497.72826582193375, Stored::Float, "-497.72826582193375"},
      {1950.0, Stored::Integer, "1950"},
      {2000000000.0, Stored::Integer, "2000000000"},
      {-2147483648.0, Stored::Integer, "-2147483648"},
      {1e22, Stored::Integer, "10000000000000000000000"},
      {0.5, Stored::Integer, "0.5"},
      {16777217.0, Stored::Float, "16777217"},
      {-0.0, Stored::Float, "-0"},
      {Inf, Stored::Float, "inf"},
      {-Inf, Stored::Integer, "-inf"},
      {NaN, Stored::Float, "nan"},
      {-NaN, Stored::Integer, "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StoredNumberText(c.value, c.stored), c.text);
  }
  // A float reads back as a float, anything else as a double (strtod also takes a subnormal).
  std::setlocale(LC_ALL, "C");
  for (const double value : Values) {
    const bool isFloat = static_cast<double>(static_cast<float>(value)) == value;
    for (const Stored stored : {Stored::Integer, Stored::Float, Stored::Double}) {
      const std::string text = StoredNumberText(value, stored);
      const double back = stored == Stored::Float && isFloat
                              ? static_cast<double>(std::strtof(text.c_str(), nullptr))
                              : std::strtod(text.c_str(), nullptr);
      EXPECT_EQ(back, value) << text;
    }
  }
}

TEST(TextFields, RgbColourIsTheVclValueWithItsBytesTurned) {
  const struct {
    Colour colour;
    const char* text;
  } cases[] = {{Blue, "#0000FF"},     {Red, "#FF0000"},        {Green, "#008000"},
               {0, "#000000"},        {0xABCDEF, "#EFCDAB"},   {0x00FFFF, "#FFFF00"},
               {0xFFFFFF, "#FFFFFF"}, {0x1234567, "0x1234567"}};
  for (const auto& c : cases) EXPECT_EQ(RgbColourText(c.colour), c.text);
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

// A file name in another encoding keeps the stream UTF-8: every byte outside a well-formed
// sequence as \xNN, every well-formed sequence (of one to four bytes) as it is.
TEST(TextFields, EscapingWritesBytesThatAreNotUtf8InHex) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"\xC4\xEE\xEA.dat", "\\xC4\\xEE\\xEA.dat"},                      // cp1251 "Док"
      {"\xD0\x94\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\x88", "Д\xC3\xA9€📈"},  // 2, 3, 4 bytes
      {"\xD0", "\\xD0"},                                                // cut short at the end
      {"\xD0.", "\\xD0."},                                              // cut short before ASCII
      {"\x80x", "\\x80x"},                                              // a continuation byte alone
      {"\xC0\xAF", "\\xC0\\xAF"},                                       // overlong "/"
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},           // overlong "/" in three bytes
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},      // U+10FFFF itself
      {"\xFF\t\\x", "\\xFF\\t\\\\x"},                // the other escapes stay
  };
  for (const auto& c : cases) EXPECT_EQ(EscapedText(c.text), c.escaped) << c.escaped;
}

// Widths of fixed-width columns: one for each character, whatever its bytes.
TEST(TextFields, CharacterCountCountsLettersNotBytes) {
  const struct {
    std::string text;
    std::size_t characters;
  } cases[] = {
      {"", 0},
      {"nan", 3},
      {"итого", 5},
      {"-6.25 ± 1.10", 12},
      {"кГц/год", 7},
      {"€📈", 2},
      {"p Манна–Кендалла", 16},
  };
  for (const auto& c : cases) EXPECT_EQ(CharacterCount(c.text), c.characters) << c.text;
}

}  // namespace
}  // namespace fof2
