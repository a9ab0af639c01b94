// Decimal numbers taken exactly from their text: a frequency in MHz becomes kHz without passing
// through a binary float, and two spellings of the same number compare equal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fof2 {

// The digits of a decimal text "[+|-]digits[.digits][e|E[+|-]digits]" (at least one digit
// before or after the point), seen through the text.
struct DecimalParts {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  std::int64_t exponent = 0;  // clamped to +-1,000,000, far beyond any digit count that matters
};

std::optional<DecimalParts> SplitDecimal(std::string_view text);

// The number times 1000, rounded half to even, as a magnitude with its sign. `tooLarge` when the
// magnitude exceeds 10^15 (the magnitude is then meaningless). Zero has no sign.
struct Thousandths {
  bool negative = false;
  bool tooLarge = false;
  std::int64_t magnitude = 0;
};

Thousandths ToThousandths(const DecimalParts& number);

// The value of a decimal: its significant digits (no leading or trailing zeros), where the point
// stands relative to them, and its sign; "9999.0", "9999" and "9.999e3" are one value.
struct DecimalValue {
  bool negative = false;
  std::string digits;        // empty for zero
  std::int64_t pointAt = 0;  // value = 0.digits x 10^pointAt
  bool operator==(const DecimalValue&) const = default;
};

DecimalValue ValueOf(const DecimalParts& number);

// A decimal as a whole number of units of 10^-decimals, with no trailing zero in `units` while
// decimals > 0: "4.50", "4.5" and "45e-1" are {45, 1}. Exact, so that medians are taken from the
// digits the source gives and never pass through a binary float.
struct ScaledDecimal {
  std::int64_t units = 0;
  int decimals = 0;
  bool operator==(const ScaledDecimal&) const = default;
};

// The most decimals a ScaledDecimal of a fof2 keeps: a value below 100 at this scale, and the sum
// of two of them times 5, stay within 64 bits.
inline constexpr int MaxScaledDecimals = 16;

// None when the number has more than MaxScaledDecimals decimals once its trailing zeros are gone,
// or is 10^18 or more.
std::optional<ScaledDecimal> ScaledOf(const DecimalParts& number);

// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const ScaledDecimal& a, const ScaledDecimal& b);

// (a + b) / 2, exactly: one decimal more than the finer of the two at most. Both of a fof2's
// size (below 100).
ScaledDecimal MeanOfTwo(const ScaledDecimal& a, const ScaledDecimal& b);

// The shortest text of the number: "5.3", "5.25", "12", "0.05"; a minus sign when negative.
std::string ShortestText(const ScaledDecimal& number);

}  // namespace fof2
