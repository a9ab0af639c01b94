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

}  // namespace fof2
