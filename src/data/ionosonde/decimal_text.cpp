// Exact decimal scaling by whole digits: kHz = MHz x 1000 is a shift of the decimal point, and
// the rounding looks at the digits that fall off.
#include "data/ionosonde/decimal_text.h"

#include <algorithm>

namespace fof2 {

namespace {

constexpr std::int64_t ExponentLimit = 1'000'000;
constexpr std::int64_t MagnitudeLimit = 1'000'000'000'000'000;

bool IsDigit(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - '0') <= 9; }

std::string_view DigitRun(const char*& p, const char* end) {
  const char* start = p;
  while (p != end && IsDigit(*p)) ++p;
  return {start, static_cast<std::size_t>(p - start)};
}

}  // namespace

std::optional<DecimalParts> SplitDecimal(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  DecimalParts parts;
  if (p != end && (*p == '+' || *p == '-')) parts.negative = *p++ == '-';
  parts.integerDigits = DigitRun(p, end);
  if (p != end && *p == '.') {
    ++p;
    parts.fractionDigits = DigitRun(p, end);
  }
  if (parts.integerDigits.empty() && parts.fractionDigits.empty()) return std::nullopt;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    const std::string_view digits = DigitRun(p, end);
    if (digits.empty()) return std::nullopt;
    std::int64_t exponent = 0;
    for (char d : digits) exponent = std::min(exponent * 10 + (d - '0'), ExponentLimit);
    parts.exponent = negativeExponent ? -exponent : exponent;
  }
  if (p != end) return std::nullopt;
  return parts;
}

Thousandths ToThousandths(const DecimalParts& number) {
  const std::size_t integerCount = number.integerDigits.size();
  const std::size_t count = integerCount + number.fractionDigits.size();
  const auto digitAt = [&](std::size_t i) {
    return i < integerCount ? number.integerDigits[i] - '0'
                            : number.fractionDigits[i - integerCount] - '0';
  };
  // The first `kept` digits form the whole part of value x 1000; past the digits it goes on in
  // zeros, before them it is empty and the first digit dropped is a zero.
  const std::int64_t kept = static_cast<std::int64_t>(integerCount) + number.exponent + 3;

  Thousandths result;
  std::int64_t magnitude = 0;
  const auto shiftIn = [&](int digit) {
    if (result.tooLarge) return;
    magnitude = magnitude * 10 + digit;
    if (magnitude > MagnitudeLimit) result.tooLarge = true;
  };
  const auto wholeDigits =
      static_cast<std::size_t>(std::clamp<std::int64_t>(kept, 0, static_cast<std::int64_t>(count)));
  for (std::size_t i = 0; i < wholeDigits; ++i) shiftIn(digitAt(i));
  for (std::int64_t i = static_cast<std::int64_t>(count); i < kept && !result.tooLarge; ++i) {
    if (magnitude == 0) break;  // zeros stay zero however far they are shifted
    shiftIn(0);
  }

  if (kept >= 0 && static_cast<std::size_t>(kept) < count && !result.tooLarge) {
    const int first = digitAt(wholeDigits);
    bool restNonZero = false;
    for (std::size_t i = wholeDigits + 1; i < count && !restNonZero; ++i) restNonZero = digitAt(i);
    const bool up = first > 5 || (first == 5 && (restNonZero || magnitude % 2 == 1));
    if (up && ++magnitude > MagnitudeLimit) result.tooLarge = true;
  }
  result.magnitude = result.tooLarge ? MagnitudeLimit : magnitude;
  result.negative = number.negative && result.magnitude != 0;
  return result;
}

DecimalValue ValueOf(const DecimalParts& number) {
  std::string digits;
  digits.reserve(number.integerDigits.size() + number.fractionDigits.size());
  digits.append(number.integerDigits);
  digits.append(number.fractionDigits);
  const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), digits.size());
  const std::size_t lastSignificant = digits.find_last_not_of('0');
  DecimalValue value;
  if (firstSignificant == digits.size()) return value;
  value.negative = number.negative;
  value.digits = digits.substr(firstSignificant, lastSignificant + 1 - firstSignificant);
  value.pointAt = static_cast<std::int64_t>(number.integerDigits.size()) -
                  static_cast<std::int64_t>(firstSignificant) + number.exponent;
  return value;
}

}  // namespace fof2
