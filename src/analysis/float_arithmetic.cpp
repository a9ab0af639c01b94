// The checks that turn IEEE special cases into the system's arithmetic errors.
#include "analysis/float_arithmetic.h"

#include <cmath>

namespace fof2 {

const char* FloatError::what() const noexcept {
  switch (kind_) {
    case FloatErrorKind::DivisionByZero:
      return "Floating point division by zero";
    case FloatErrorKind::InvalidOperation:
      return "Invalid floating point operation";
    case FloatErrorKind::Overflow:
      return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

namespace {

void CheckComparable(Extended a, Extended b) {
  if (std::isnan(a) || std::isnan(b)) throw FloatError(FloatErrorKind::InvalidOperation);
}

}  // namespace

float StoreFloat(Extended v) {
  const float stored = static_cast<float>(v);
  if (std::isinf(stored) && std::isfinite(v)) throw FloatError(FloatErrorKind::Overflow);
  return stored;
}

float StoreChecked(Extended v) {
  if (std::isnan(v)) throw FloatError(FloatErrorKind::InvalidOperation);
  return StoreFloat(v);
}

double StoreDouble(Extended v) {
  const double stored = static_cast<double>(v);
  if (std::isinf(stored) && std::isfinite(v)) throw FloatError(FloatErrorKind::Overflow);
  return stored;
}

Extended Divide(Extended numerator, Extended denominator) {
  // As the x87 divides: a NaN operand quietly gives NaN, an infinity over zero stays infinite.
  if (std::isnan(numerator) || std::isnan(denominator)) return numerator / denominator;
  if (denominator == 0) {
    if (numerator == 0) throw FloatError(FloatErrorKind::InvalidOperation);
    if (std::isfinite(numerator)) throw FloatError(FloatErrorKind::DivisionByZero);
  }
  if (std::isinf(numerator) && std::isinf(denominator)) {
    throw FloatError(FloatErrorKind::InvalidOperation);
  }
  return numerator / denominator;
}

Extended SquareRoot(Extended v) {
  if (v < 0) throw FloatError(FloatErrorKind::InvalidOperation);
  return std::sqrt(v);
}

bool Less(Extended a, Extended b) {
  CheckComparable(a, b);
  return a < b;
}
bool LessEqual(Extended a, Extended b) {
  CheckComparable(a, b);
  return a <= b;
}
bool Greater(Extended a, Extended b) {
  CheckComparable(a, b);
  return a > b;
}
bool GreaterEqual(Extended a, Extended b) {
  CheckComparable(a, b);
  return a >= b;
}
bool Equal(Extended a, Extended b) {
  CheckComparable(a, b);
  return a == b;
}

}  // namespace fof2
