// Extended-precision arithmetic with 32-bit stores, and the floating-point errors that end a
// computation.
#pragma once

#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace fof2 {

// Every expression between two 32-bit stores is evaluated in this type (x87 extended).
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the results are defined on a 64-bit significand (x87 extended precision)");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

enum class FloatErrorKind { DivisionByZero, InvalidOperation, Overflow };

// The arithmetic error: the first division by zero, invalid operation or overflow ends the
// computation with it. what() gives the message the user sees.
class FloatError : public std::exception {
 public:
  explicit FloatError(FloatErrorKind kind) noexcept : kind_(kind) {}
  FloatErrorKind kind() const noexcept { return kind_; }
  const char* what() const noexcept override;

 private:
  FloatErrorKind kind_;
};

// The arithmetic error with what in the data caused it said first: "<cause>: <the message>". It
// stays a FloatError of its kind for every handler of one.
class ExplainedFloatError : public FloatError {
 public:
  ExplainedFloatError(const FloatError& error, const std::string& cause);
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// Throws FloatError(kind): out of line, so that the inline checks below stay small and the
// compiler takes the throw as the cold path.
[[noreturn]] void RaiseFloatError(FloatErrorKind kind);

// f32(v): v rounded once to the nearest float (ties to even). A finite v beyond the float range
// overflows; NaN and infinities pass unchanged, as an x87 store does.
inline float StoreFloat(Extended v) {
  const float stored = static_cast<float>(v);
  if (std::isinf(stored) && std::isfinite(v)) RaiseFloatError(FloatErrorKind::Overflow);
  return stored;
}

// f32(v) of an expression whose operands were all numbers: a NaN there can only come from an
// invalid operation (∞ − ∞, 0 · ∞), which the x87 raises where it happens; it is raised here at the
// store that ends the expression.
inline float StoreChecked(Extended v) {
  if (std::isnan(v)) RaiseFloatError(FloatErrorKind::InvalidOperation);
  return StoreFloat(v);
}

// v rounded once to the nearest double, with the same overflow rule.
inline double StoreDouble(Extended v) {
  const double stored = static_cast<double>(v);
  if (std::isinf(stored) && std::isfinite(v)) RaiseFloatError(FloatErrorKind::Overflow);
  return stored;
}

// numerator / denominator; a zero denominator is a division by zero, 0/0 an invalid operation.
inline Extended Divide(Extended numerator, Extended denominator) {
  // As the x87 divides: a NaN operand quietly gives NaN, an infinity over zero stays infinite.
  if (std::isnan(numerator) || std::isnan(denominator)) return numerator / denominator;
  if (denominator == 0) {
    if (numerator == 0) RaiseFloatError(FloatErrorKind::InvalidOperation);
    if (std::isfinite(numerator)) RaiseFloatError(FloatErrorKind::DivisionByZero);
  }
  if (std::isinf(numerator) && std::isinf(denominator)) {
    RaiseFloatError(FloatErrorKind::InvalidOperation);
  }
  return numerator / denominator;
}

// The square root; a negative argument is an invalid operation.
inline Extended SquareRoot(Extended v) {
  if (v < 0) RaiseFloatError(FloatErrorKind::InvalidOperation);
  return std::sqrt(v);
}

// Comparisons as the x87 makes them: any comparison with a NaN is an invalid operation.
inline void CheckComparable(Extended a, Extended b) {
  if (std::isnan(a) || std::isnan(b)) RaiseFloatError(FloatErrorKind::InvalidOperation);
}
inline bool Greater(Extended a, Extended b) {
  CheckComparable(a, b);
  return a > b;
}
inline bool GreaterEqual(Extended a, Extended b) {
  CheckComparable(a, b);
  return a >= b;
}
inline bool Equal(Extended a, Extended b) {
  CheckComparable(a, b);
  return a == b;
}

}  // namespace fof2
