// Extended-precision arithmetic with 32-bit stores, and the floating-point errors that end a
// computation.
#pragma once

#include <exception>
#include <limits>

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

// f32(v): v rounded once to the nearest float (ties to even). A finite v beyond the float range
// overflows; NaN and infinities pass unchanged, as an x87 store does.
float StoreFloat(Extended v);

// f32(v) of an expression whose operands were all numbers: a NaN there can only come from an
// invalid operation (∞ − ∞, 0 · ∞), which the x87 raises where it happens; it is raised here at the
// store that ends the expression.
float StoreChecked(Extended v);

// v rounded once to the nearest double, with the same overflow rule.
double StoreDouble(Extended v);

// numerator / denominator; a zero denominator is a division by zero, 0/0 an invalid operation.
Extended Divide(Extended numerator, Extended denominator);

// The square root; a negative argument is an invalid operation.
Extended SquareRoot(Extended v);

// Comparisons as the x87 makes them: any comparison with a NaN is an invalid operation.
bool Less(Extended a, Extended b);
bool LessEqual(Extended a, Extended b);
bool Greater(Extended a, Extended b);
bool GreaterEqual(Extended a, Extended b);
bool Equal(Extended a, Extended b);

}  // namespace fof2
