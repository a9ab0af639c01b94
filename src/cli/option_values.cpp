// The parsers of option values, each refusing a value with the option's name and what it takes.
#include "cli/option_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "data/ionosonde/decimal_text.h"
#include "text/utf8.h"

namespace fof2 {

int ParseInteger(std::string_view option, std::string_view text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end || value < low || value > high) {
    throw UsageError(TrFormat("{1} takes a whole number from {2} to {3}, not '{4}'",
                              {option, std::to_string(low), std::to_string(high), text}));
  }
  return value;
}

Language ParseLanguage(std::string_view option, std::string_view text) {
  if (const std::optional<Language> language = LanguageNamed(text)) return *language;
  throw UsageError(TrFormat("{1} takes ru or en, not '{2}'", {option, text}));
}

std::string ParseFolder(std::string_view option, std::string_view text) {
  if (text.empty()) throw UsageError(TrFormat("{1} needs a folder, not ''", {option}));
  return std::string(text);
}

bool SameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

void RefuseChoice(std::string_view option, std::string_view text,
                  std::span<const std::string_view> names) {
  std::string list;
  for (const std::string_view name : names) {
    list += list.empty() ? "" : Tr(" or ");
    list += name;
  }
  throw UsageError(TrFormat("{1} takes {2}, not '{3}'", {option, list, text}));
}

Micros ParseHourOffset(std::string_view option, std::string_view text, bool* rounded) {
  const std::optional<DecimalParts> parts = SplitDecimal(text);
  const auto refuse = [&] {
    return UsageError(TrFormat("{1} takes hours from -14 to 14 such as -5 or 5.75, not '{2}'",
                               {option, Excerpt(text)}));
  };
  if (!parts || parts->exponent != 0 || parts->integerDigits.size() > 3) throw refuse();
  std::int64_t whole = 0;
  for (char d : parts->integerDigits) whole = whole * 10 + (d - '0');
  // An hour is 36 x 10^8 us: the fraction's first 8 digits are whole units of 36 us, and the
  // rest R (0.d9 d10 ...) gives 36 R more, rounded exactly from floor(72 R) and whether 72 R has a
  // fraction, both found by multiplying R's digits by 72 from the last.
  const std::string_view digits = parts->fractionDigits;
  std::int64_t units = 0;
  for (std::size_t i = 0; i < 8; ++i)
    units = units * 10 + (i < digits.size() ? digits[i] - '0' : 0);
  int carry = 0;
  bool fractionLeft = false;
  for (std::size_t i = digits.size(); i > 8; --i) {
    const int product = (digits[i - 1] - '0') * 72 + carry;
    fractionLeft = fractionLeft || product % 10 != 0;
    carry = product / 10;
  }
  const bool inexact = fractionLeft || carry % 2 != 0;
  // To the nearest microsecond, a tie away from zero (the same for either sign).
  const Micros micros = units * 36 + (carry + 1) / 2;
  if (whole > 14 || (whole == 14 && digits.find_first_not_of('0') != std::string_view::npos)) {
    throw refuse();
  }
  if (rounded != nullptr) *rounded = inexact;
  const Micros offset = whole * MicrosPerHour + micros;
  return parts->negative ? -offset : offset;
}

std::string OffsetClockText(Micros offset) {
  const Micros magnitude = offset < 0 ? -offset : offset;
  char text[48];
  std::snprintf(text, sizeof text, "UT%c%02lld:%02lld:%02lld", offset < 0 ? '-' : '+',
                static_cast<long long>(magnitude / MicrosPerHour),
                static_cast<long long>(magnitude / MicrosPerMinute % 60),
                static_cast<long long>(magnitude / MicrosPerSecond % 60));
  std::string clock = text;
  if (const Micros part = magnitude % MicrosPerSecond; part != 0) {
    std::snprintf(text, sizeof text, ".%06lld", static_cast<long long>(part));
    clock += text;
  }
  return clock;
}

std::string ParseLetters(std::string_view option, std::string_view text) {
  std::string letters;
  for (char c : text) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper < 'A' || upper > 'Z' || letters.find(upper) != std::string::npos) {
      throw UsageError(
          TrFormat("{1} takes letters A to Z, each once, such as DEU, not '{2}'", {option, text}));
    }
    letters += upper;
  }
  if (letters.empty()) throw UsageError(TrFormat("{1} needs at least one letter", {option}));
  return letters;
}

std::array<int, SlotsPerDay> ParseHours(std::string_view text) {
  std::array<int, SlotsPerDay> hours{};
  std::size_t count = 0;
  const auto refuse = [&] {
    return UsageError(TrFormat(
        "--hours takes five different hours from 0 to 23 separated by commas, not '{1}'", {text}));
  };
  for (std::size_t start = 0;; ++count) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (count == SlotsPerDay) throw refuse();
    const std::string_view field = text.substr(start, comma - start);
    int hour = -1;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), hour);
    if (field.empty() || error != std::errc{} || end != field.data() + field.size() || hour < 0 ||
        hour > 23 ||
        std::find(hours.begin(), hours.begin() + count, hour) != hours.begin() + count) {
      throw refuse();
    }
    hours[count] = hour;
    if (comma == text.size()) break;
    start = comma + 1;
  }
  if (count + 1 != SlotsPerDay) throw refuse();
  return hours;
}

std::string HoursText(const std::array<int, SlotsPerDay>& hours) {
  std::string text;
  for (const int hour : hours) (text += text.empty() ? "" : ",") += std::to_string(hour);
  return text;
}

std::string ParsePlotFile(std::string_view text, bool months) {
  std::string suffix(text.substr(std::min(text.rfind('.'), text.size())));
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (suffix != ".png" && suffix != ".pdf" && suffix != ".svg") {
    throw UsageError(
        months
            ? TrFormat("--plot-months takes a file name ending in .png, .pdf or .svg, not '{1}'",
                       {text})
            : TrFormat("--plot takes a file name ending in .png, .pdf or .svg, not '{1}'", {text}));
  }
  return std::string(text);
}

FigureSize ParseFigureSize(std::string_view text) {
  const std::size_t x = text.find('x');
  const auto refuse = [&] {
    return UsageError(TrFormat(
        "--size takes WIDTHxHEIGHT in pixels, each {1} to {2}, such as 1200x700, not '{3}'",
        {std::to_string(SmallestFigure), std::to_string(LargestFigure), text}));
  };
  if (x == std::string_view::npos) throw refuse();
  FigureSize size;
  for (const auto& [part, value] :
       {std::pair{text.substr(0, x), &size.width}, std::pair{text.substr(x + 1), &size.height}}) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), *value);
    if (part.empty() || error != std::errc{} || end != part.data() + part.size() ||
        *value < SmallestFigure || *value > LargestFigure) {
      throw refuse();
    }
  }
  return size;
}

}  // namespace fof2
