// The UTF-8 check against a decoder written the other way round: decode the code point from the
// bits, then reject it by value (shorter form possible, surrogate, beyond U+10FFFF).
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace fof2 {
namespace {

std::size_t ByCodePoint(const std::string& text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3F);
  }
  constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

TEST(Utf8, EverySequenceOfUpToThreeBytesAgreesWithTheCodePointDecoder) {
  std::string text(3, '\0');
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      for (int c = 0; c < 256; ++c) {
        text[0] = static_cast<char>(a);
        text[1] = static_cast<char>(b);
        text[2] = static_cast<char>(c);
        ASSERT_EQ(Utf8SequenceLength(text), ByCodePoint(text))
            << std::hex << a << ' ' << b << ' ' << c;
      }
    }
  }
}

TEST(Utf8, FourByteSequencesAndCutTextsAgreeWithTheCodePointDecoder) {
  // Every lead and second byte, with the last two bytes at the edges of the continuation range.
  for (int a = 0xE0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      for (const int c : {0x7F, 0x80, 0xBF, 0xC0}) {
        for (const int d : {0x7F, 0x80, 0xBF, 0xC0}) {
          const std::string text{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                                 static_cast<char>(d)};
          ASSERT_EQ(Utf8SequenceLength(text), ByCodePoint(text))
              << std::hex << a << ' ' << b << ' ' << c << ' ' << d;
          for (std::size_t cut = 0; cut < text.size(); ++cut) {
            ASSERT_EQ(Utf8SequenceLength(text.substr(0, cut)), ByCodePoint(text.substr(0, cut)));
          }
        }
      }
    }
  }
}

// What a message shows of hostile bytes: a terminal escape, a C1 control, a stray byte, a cut
// character; printable UTF-8, tabs and line breaks pass as they are.
TEST(Utf8, PrintableTextQuotesControlsAndStrayBytes) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"MHJ45", "MHJ45"},
      {"Москва\tline\n", "Москва\tline\n"},
      {"\xff\xfe\x1b[2J", "\\xFF\\xFE\\x1B[2J"},
      {"a\rb\x7f", "a\\x0Db\\x7F"},
      {"\xc2\x9b"
       "31m",
       "\\xC2\\x9B31m"},         // CSI as a C1 character
      {"\xc2\xa0", "\xc2\xa0"},  // no-break space is printable
      {"\xd0", "\\xD0"},         // a character cut short
      {std::string("a\0b", 3), "a\\x00b"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}

TEST(Utf8, ExcerptCutsAtACharacter) {
  EXPECT_EQ(Excerpt("short"), "short");
  EXPECT_EQ(Excerpt(std::string(80, 'x')), std::string(80, 'x'));
  EXPECT_EQ(Excerpt(std::string(100'000'000, '0')), std::string(80, '0') + "...");
  EXPECT_EQ(Excerpt("жжжж", 2), "жж...");
  EXPECT_EQ(Excerpt("\xff\xff\xff", 2), "\xff\xff...");
}

}  // namespace
}  // namespace fof2
