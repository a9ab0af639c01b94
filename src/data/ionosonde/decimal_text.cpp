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

namespace {

constexpr std::int64_t Powers[] = {1,
                                   10,
                                   100,
                                   1'000,
                                   10'000,
                                   100'000,
                                   1'000'000,
                                   10'000'000,
                                   100'000'000,
                                   1'000'000'000,
                                   10'000'000'000,
                                   100'000'000'000,
                                   1'000'000'000'000,
                                   10'000'000'000'000,
                                   100'000'000'000'000,
                                   1'000'000'000'000'000,
                                   10'000'000'000'000'000,
                                   100'000'000'000'000'000,
                                   1'000'000'000'000'000'000};

ScaledDecimal Normalised(ScaledDecimal number) {
  while (number.decimals > 0 && number.units % 10 == 0) {
    number.units /= 10;
    --number.decimals;
  }
  if (number.units == 0) number.decimals = 0;
  return number;
}

}  // namespace

// Without a string of the digits: the import reads millions of values through here.
std::optional<ScaledDecimal> ScaledOf(const DecimalParts& number) {
  std::int64_t units = 0;
  std::int64_t significant = 0;
  std::int64_t zeros = 0;  // zeros after the last non-zero digit, not yet in `units`
  const auto take = [&](std::string_view digits) {
    for (char c : digits) {
      if (c == '0') {
        if (significant > 0) ++zeros;
        continue;
      }
      significant += zeros + 1;
      if (significant > 18) return false;
      units = units * Powers[zeros] * 10 + (c - '0');
      zeros = 0;
    }
    return true;
  };
  if (!take(number.integerDigits) || !take(number.fractionDigits)) return std::nullopt;
  if (units == 0) return ScaledDecimal{};
  const std::int64_t exponent =
      number.exponent - static_cast<std::int64_t>(number.fractionDigits.size()) + zeros;
  ScaledDecimal scaled;
  if (exponent >= 0) {
    if (significant + exponent > 18) return std::nullopt;
    scaled.units = units * Powers[exponent];
  } else {
    if (-exponent > MaxScaledDecimals) return std::nullopt;
    scaled.units = units;
    scaled.decimals = static_cast<int>(-exponent);
  }
  if (number.negative) scaled.units = -scaled.units;
  return scaled;
}

int Compare(const ScaledDecimal& a, const ScaledDecimal& b) {
  const int decimals = std::max(a.decimals, b.decimals);
  // Both below 100 x 10^16 at the common scale: no overflow.
  const std::int64_t x = a.units * Powers[decimals - a.decimals];
  const std::int64_t y = b.units * Powers[decimals - b.decimals];
  return (x > y) - (x < y);
}

ScaledDecimal MeanOfTwo(const ScaledDecimal& a, const ScaledDecimal& b) {
  const int decimals = std::max(a.decimals, b.decimals);
  const std::int64_t sum =
      a.units * Powers[decimals - a.decimals] + b.units * Powers[decimals - b.decimals];
  // sum / 2 = sum x 5 / 10: one decimal more, trimmed again when it is a zero.
  return Normalised({sum * 5, decimals + 1});
}

std::string ShortestText(const ScaledDecimal& number) {
  const ScaledDecimal n = Normalised(number);
  std::string digits = std::to_string(n.units < 0 ? -n.units : n.units);
  if (n.decimals > 0) {
    const auto decimals = static_cast<std::size_t>(n.decimals);
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, 1, '.');
  }
  return (n.units < 0 ? "-" : "") + digits;
}

}  // namespace fof2
