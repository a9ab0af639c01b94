// Locale-independent spelling of the batch output's fields, on std::to_chars.
#include "cli/text_fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "text/utf8.h"

namespace fof2 {

namespace {

template <typename... Format>
std::string NumberText(double value, Format... format) {
  if (std::isnan(value)) return "nan";
  std::array<char, 64> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
  return std::string(buffer.data(), result.ptr);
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
        AppendByteEscape(escaped, static_cast<unsigned char>(c));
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
