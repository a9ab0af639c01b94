// Locale-independent spelling of the batch output's fields, on std::to_chars.
#include "cli/text_fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace fof2 {

namespace {

template <typename... Format>
std::string NumberText(double value, Format... format) {
  if (std::isnan(value)) return "nan";
  std::array<char, 64> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
  return std::string(buffer.data(), result.ptr);
}

// The length of the well-formed UTF-8 sequence at the start of `text` (RFC 3629: no overlong
// form, no surrogate, nothing above U+10FFFF), 0 when the first byte does not begin one.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;   // the range of the second byte, narrowed for the lead bytes that
  unsigned char high = 0xBF;  // would allow an overlong form, a surrogate or too large a code
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

// std::to_chars with a precision formats as printf does in the "C" locale.
std::string ExactNumberText(double value) {
  return NumberText(value, std::chars_format::general, 17);
}

std::string ShortNumberText(double value) { return NumberText(value); }

std::string ReadableNumberText(double value) {
  const auto narrow = static_cast<float>(value);
  if (std::isnan(value) || static_cast<double>(narrow) != value) return ShortNumberText(value);
  std::array<char, 64> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), narrow);
  return std::string(buffer.data(), result.ptr);
}

std::string StoredNumberText(double value, Stored stored) {
  if (std::isnan(value)) return "nan";
  std::array<char, 400> buffer;  // the fixed digits of any integral double
  const auto narrow = static_cast<float>(value);
  if (stored == Stored::Integer && std::trunc(value) == value) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
  }
  if (stored == Stored::Float && static_cast<double>(narrow) == value) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), narrow);
    return std::string(buffer.data(), result.ptr);
  }
  return ShortNumberText(value);
}

std::string RgbColourText(Colour colour) {
  if (colour > 0xFFFFFF) return ColourText(colour);  // a VCL system colour: no RGB of its own
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (const int shift : {0, 8, 16}) {  // red, green, blue: the VCL value's low byte first
    const Colour byte = (colour >> shift) & 0xFF;
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
  }
  return text;
}

std::string ColourText(Colour colour) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (Colour rest = colour; rest != 0 || hex.size() < 6; rest >>= 4) {
    hex.insert(hex.begin(), digits[rest & 0xF]);
  }
  return "0x" + hex;
}

std::string EscapedText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      // A path may hold bytes that are no UTF-8; the stream stays UTF-8 and keeps them.
      const std::size_t length = Utf8SequenceLength(text.substr(i));
      if (length == 0) {
        constexpr char digits[] = "0123456789ABCDEF";
        const auto value = static_cast<unsigned char>(c);
        escaped += "\\x";
        escaped += digits[value >> 4];
        escaped += digits[value & 0xF];
        ++i;
      } else {
        escaped.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '\t':
        escaped += "\\t";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\\':
        escaped += "\\\\";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace fof2
