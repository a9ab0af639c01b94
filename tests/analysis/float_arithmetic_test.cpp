// The floating-point errors of the extended arithmetic: their messages, stores, divisions, roots
// and comparisons.
#include "analysis/float_arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "support/float_errors.h"
#include "support/same_bits.h"

namespace fof2 {
namespace {

using test::DivisionByZero;
using test::FloatErrorOf;
using test::InvalidOperation;
using test::Overflow;
using test::SameBits;

constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr float FloatInf = std::numeric_limits<float>::infinity();

TEST(FloatError, MessagesAreTheSystemTexts) {
  EXPECT_STREQ(FloatError(FloatErrorKind::DivisionByZero).what(), DivisionByZero);
  EXPECT_STREQ(FloatError(FloatErrorKind::InvalidOperation).what(), InvalidOperation);
  EXPECT_STREQ(FloatError(FloatErrorKind::Overflow).what(), Overflow);
}

struct StoreCase {
  Extended value;
  float stored;       // when error is empty
  std::string error;  // "no error" or the message
};

TEST(StoreFloat, RoundsOnceAndOverflowsBeyondTheFloatRange) {
  // FLT_MAX has an odd last significand bit, so half an ulp above it rounds up to 2^128.
  const Extended halfUlp = std::ldexp(Extended{1}, 103);
  const StoreCase cases[] = {
      {Extended{1} + std::ldexp(Extended{1}, -24), 1.0f, "no error"},  // tie to even
      {Extended{1} + std::ldexp(Extended{3}, -25), 0x1.000002p0f, "no error"},
      {FLT_MAX, FLT_MAX, "no error"},
      {Extended{FLT_MAX} + halfUlp / 2, FLT_MAX, "no error"},
      {Extended{FLT_MAX} + halfUlp, 0.0f, Overflow},
      {-1e39L, 0.0f, Overflow},
      {1e4000L, 0.0f, Overflow},
      {1e-50L, 0.0f, "no error"},  // underflow passes silently
      {-1e-50L, -0.0f, "no error"},
      {0x1p-149L, 0x1p-149f, "no error"},  // a denormal store passes
      {Inf, FloatInf, "no error"},
      {-Inf, -FloatInf, "no error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hexfloat << c.value);
    float stored = 0.0f;
    EXPECT_EQ(FloatErrorOf([&] { stored = StoreFloat(c.value); }), c.error);
    if (c.error == "no error") {
      EXPECT_TRUE(SameBits(c.stored, stored));
    }
  }
}

TEST(StoreFloat, NaNPassesButNotThroughTheCheckedStore) {
  EXPECT_TRUE(std::isnan(StoreFloat(NaN)));
  EXPECT_EQ(FloatErrorOf([] { StoreChecked(NaN); }), InvalidOperation);
  // An ∞ − ∞ inside an expression reaches the checked store as NaN.
  EXPECT_EQ(FloatErrorOf([] { StoreChecked(Inf - Inf); }), InvalidOperation);
  EXPECT_EQ(FloatErrorOf([] { StoreChecked(1e39L); }), Overflow);
  EXPECT_TRUE(SameBits(FloatInf, StoreChecked(Inf)));
  EXPECT_TRUE(SameBits(0x1.555556p-2f, StoreChecked(1.0L / 3)));
}

TEST(StoreDouble, OverflowsBeyondTheDoubleRangeOnly) {
  EXPECT_EQ(StoreDouble(1e39L), 1e39);
  EXPECT_EQ(StoreDouble(DBL_MAX), DBL_MAX);
  EXPECT_EQ(FloatErrorOf([] { StoreDouble(1e309L); }), Overflow);
  EXPECT_EQ(FloatErrorOf([] { StoreDouble(-1e309L); }), Overflow);
  EXPECT_EQ(StoreDouble(Inf), std::numeric_limits<double>::infinity());
  // 1 + 2^-60 is exact in extended and rounds to 1 in a double.
  EXPECT_EQ(StoreDouble(Extended{1} + std::ldexp(Extended{1}, -60)), 1.0);
}

struct DivideCase {
  Extended numerator;
  Extended denominator;
  std::string error;
  Extended quotient;  // when there is no error; NaN means a NaN quotient
};

TEST(Divide, ZeroDivisorsAndInfinitiesAsTheX87Has) {
  const DivideCase cases[] = {
      {1, 0, DivisionByZero, 0},       {-1, 0, DivisionByZero, 0},
      {1, -0.0L, DivisionByZero, 0},   {1e-4000L, 0, DivisionByZero, 0},
      {0, 0, InvalidOperation, 0},     {-0.0L, 0, InvalidOperation, 0},
      {Inf, Inf, InvalidOperation, 0}, {-Inf, Inf, InvalidOperation, 0},
      {Inf, 0, "no error", Inf},       {-Inf, 0, "no error", -Inf},
      {1, Inf, "no error", 0},         {NaN, 0, "no error", NaN},
      {0, NaN, "no error", NaN},       {6, 3, "no error", 2},
      {1, 3, "no error", 1.0L / 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.numerator << " / " << c.denominator);
    Extended quotient = 0;
    EXPECT_EQ(FloatErrorOf([&] { quotient = Divide(c.numerator, c.denominator); }), c.error);
    if (c.error != "no error") continue;
    if (std::isnan(c.quotient)) {
      EXPECT_TRUE(std::isnan(quotient));
    } else {
      EXPECT_EQ(quotient, c.quotient);
    }
  }
}

TEST(SquareRoot, NegativeArgumentIsInvalid) {
  EXPECT_EQ(SquareRoot(4), 2);
  EXPECT_EQ(SquareRoot(Inf), Inf);
  EXPECT_TRUE(std::signbit(SquareRoot(-0.0L)));  // -0 is not negative
  EXPECT_EQ(FloatErrorOf([] { SquareRoot(-1); }), InvalidOperation);
  EXPECT_EQ(FloatErrorOf([] { SquareRoot(-0x1p-16445L); }), InvalidOperation);
  EXPECT_EQ(FloatErrorOf([] { SquareRoot(-Inf); }), InvalidOperation);
}

TEST(Comparison, AnyNaNOperandIsInvalidAndInfinitiesCompare) {
  using Compare = bool (*)(Extended, Extended);
  const Compare all[] = {Greater, GreaterEqual, Equal};
  for (const Compare compare : all) {
    EXPECT_EQ(FloatErrorOf([&] { compare(NaN, 1); }), InvalidOperation);
    EXPECT_EQ(FloatErrorOf([&] { compare(1, NaN); }), InvalidOperation);
    EXPECT_EQ(FloatErrorOf([&] { compare(NaN, NaN); }), InvalidOperation);
    EXPECT_EQ(FloatErrorOf([&] { compare(Inf, -Inf); }), "no error");
  }
  EXPECT_TRUE(Greater(Inf, -Inf));
  EXPECT_TRUE(GreaterEqual(Inf, Inf));
  EXPECT_TRUE(Greater(Inf, 1e4000L));
  EXPECT_TRUE(GreaterEqual(0.75L, 0.75f));
  EXPECT_FALSE(GreaterEqual(0x1.7ffffep-1f, 0.75f));
  EXPECT_TRUE(Equal(-0.0L, 0.0L));
  EXPECT_FALSE(Equal(-9999.0f, std::nextafter(-9999.0f, 0.0f)));
}

}  // namespace
}  // namespace fof2
