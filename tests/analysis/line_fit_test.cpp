// The least-squares line and its fit quality: worked pairs, failures, and the 32-bit sums that
// define the result.
#include "analysis/line_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/float_errors.h"
#include "support/same_bits.h"

namespace fof2 {
namespace {

using test::FloatErrorOf;
using test::InvalidOperation;
using test::Overflow;
using test::SameBits;

struct WorkedCase {
  const char* name;
  std::vector<FitPair> pairs;
  float A, B, R2, Corr;
};

TEST(FitLine, WorkedPairsAreExact) {
  const WorkedCase cases[] = {
      {"proportional", {{1, 2}, {2, 4}, {3, 6}}, 2.0f, 0.0f, 1.0f, 1.0f},
      // SSres = 1.5, SStot = 2, SXX = 2, SXY = -1
      {"falling", {{1, 3}, {2, 1}, {3, 2}}, -0.5f, 3.0f, 0.25f, -0.5f},
      {"two points", {{0, 0}, {2, 1}}, 0.5f, 0.0f, 1.0f, 1.0f},
      // SSres = 1, SStot = 6, SXX = 5, SXY = 5: R2 = f32(1 - 1/6), Corr = f32(5/sqrt(30))
      {"four points",
       {{0, 0}, {1, 0}, {2, 1}, {3, 3}},
       1.0f,
       -0.5f,
       StoreFloat(1 - 1.0L / 6),
       StoreFloat(5 / std::sqrt(30.0L))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LineFit fit = FitLine(c.pairs, true);
    EXPECT_TRUE(SameBits(c.A, fit.A));
    EXPECT_TRUE(SameBits(c.B, fit.B));
    EXPECT_TRUE(SameBits(c.R2, fit.R2));
    EXPECT_TRUE(SameBits(c.Corr, fit.Corr));
    // Both callers get the same line; without quality R2 and Corr stay zero.
    const LineFit line = FitLine(c.pairs, false);
    EXPECT_TRUE(SameBits(fit.A, line.A));
    EXPECT_TRUE(SameBits(fit.B, line.B));
    EXPECT_TRUE(SameBits(0.0f, line.R2));
    EXPECT_TRUE(SameBits(0.0f, line.Corr));
  }
}

TEST(FitLine, EqualYFitsWithoutQualityOnly) {
  const std::vector<FitPair> flat = {{1, 1}, {2, 1}, {3, 1}};
  const LineFit line = FitLine(flat, false);
  EXPECT_TRUE(SameBits(0.0f, line.A));
  EXPECT_TRUE(SameBits(1.0f, line.B));
  // SSres and SStot are both zero in the quality pass.
  EXPECT_EQ(FloatErrorOf([&] { FitLine(flat, true); }), InvalidOperation);
}

struct FailureCase {
  const char* name;
  std::vector<FitPair> pairs;
  bool withQuality;
  std::string error;
};

TEST(FitLine, FailuresRaiseTheArithmeticError) {
  constexpr Extended inf = std::numeric_limits<Extended>::infinity();
  constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const FailureCase cases[] = {
      {"no pairs", {}, false, InvalidOperation},
      {"no pairs, quality", {}, true, InvalidOperation},
      {"one pair", {{1990, 0.5L}}, false, InvalidOperation},
      {"equal years", {{1990, 1}, {1990, 2}, {1990, 4}}, false, InvalidOperation},
      {"equal x, quality", {{5, 1}, {5, 2}}, true, InvalidOperation},
      {"sum of y overflows", {{1, 3e38L}, {2, 3e38L}}, false, Overflow},
      {"x·y overflows", {{1e20L, 1e20L}, {1, 1}}, false, Overflow},
      {"infinite x", {{1, 1}, {inf, 2}, {3, 3}}, false, InvalidOperation},
      {"infinite y", {{1, 1}, {2, inf}, {3, 3}}, false, InvalidOperation},
      {"NaN y", {{1, 1}, {2, nan}, {3, 3}}, false, InvalidOperation},
      {"NaN x, quality", {{nan, 1}, {2, 2}, {3, 3}}, true, InvalidOperation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FloatErrorOf([&] { FitLine(c.pairs, c.withQuality); }), c.error);
  }
}

// The line written out straight from its definition: five float sums, extended formulas.
LineFit ReferenceLine(const std::vector<FitPair>& pairs) {
  float sx = 0, sxx = 0, sy = 0, sxy = 0, n = 0;
  for (const auto& p : pairs) {
    sx = static_cast<float>(sx + p.x);
    sxx = static_cast<float>(sxx + p.x * p.x);
    sy = static_cast<float>(sy + p.y);
    sxy = static_cast<float>(sxy + p.x * p.y);
    n = static_cast<float>(n + 1.0L);
  }
  using L = long double;
  LineFit fit;
  fit.A = static_cast<float>((L{n} * sxy - L{sx} * sy) / (L{n} * sxx - L{sx} * sx));
  fit.B = static_cast<float>((sy - L{fit.A} * sx) / n);
  return fit;
}

// 76 years of deviations (observed minus model, two floats) with a trend of 2 kHz a year.
std::vector<FitPair> YearDeviations(std::uint32_t seed) {
  std::vector<FitPair> pairs;
  std::uint32_t state = seed;
  for (int year = 1948; year <= 2023; ++year) {
    state = state * 1664525u + 1013904223u;
    const float noise = static_cast<float>(state >> 8) * 0x1p-24f - 0.5f;
    const float observed = 6.0f + 0.002f * static_cast<float>(year - 1948) + 0.3f * noise;
    const float model = 5.9f + 0.01f * static_cast<float>(year % 11);
    pairs.push_back({static_cast<Extended>(year), Extended{observed} - model});
  }
  return pairs;
}

TEST(FitLine, SeventySixYearsFollowTheFloatSums) {
  const std::vector<FitPair> pairs = YearDeviations(12345);

  // The premise: the float Sxx of the years ends 10 below the exact sum of squares, and the
  // denominator falls short by about three parts in ten thousand.
  float sx = 0, sxx = 0;
  std::int64_t exactSxx = 0;
  for (int year = 1948; year <= 2023; ++year) {
    sx = static_cast<float>(sx + static_cast<long double>(year));
    sxx = static_cast<float>(sxx + static_cast<long double>(year) * year);
    exactSxx += std::int64_t{year} * year;
  }
  EXPECT_EQ(sx, 150898.0f);  // exact
  EXPECT_EQ(exactSxx - static_cast<std::int64_t>(sxx), 10);
  const long double floatDenominator = 76.0L * sxx - static_cast<long double>(sx) * sx;
  const long double exactDenominator = 76.0L * exactSxx - static_cast<long double>(sx) * sx;
  const long double shortfall = (exactDenominator - floatDenominator) / exactDenominator;
  EXPECT_GT(shortfall, 2.5e-4L);
  EXPECT_LT(shortfall, 3.5e-4L);

  const LineFit fit = FitLine(pairs, false);
  const LineFit reference = ReferenceLine(pairs);
  EXPECT_TRUE(SameBits(reference.A, fit.A));
  EXPECT_TRUE(SameBits(reference.B, fit.B));

  // Double sums give another slope, off in the fourth significant digit.
  double dx = 0, dxx = 0, dy = 0, dxy = 0;
  for (const auto& p : pairs) {
    const double x = static_cast<double>(p.x);
    const double y = static_cast<double>(p.y);
    dx += x;
    dxx += x * x;
    dy += y;
    dxy += x * y;
  }
  const double doubleSlope = (76 * dxy - dx * dy) / (76 * dxx - dx * dx);
  const double relative = std::abs(doubleSlope - fit.A) / std::abs(doubleSlope);
  EXPECT_GT(relative, 1e-4) << fit.A << " against " << doubleSlope;
  EXPECT_LT(relative, 1e-2) << fit.A << " against " << doubleSlope;
  EXPECT_NEAR(fit.A, 0.002, 0.001);
}

TEST(FitLine, LineFollowsTheFloatSumsForManySeries) {
  // A misplaced rounding shows in the last bit of A or B on only some series.
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<FitPair> pairs = YearDeviations(seed);
    const LineFit fit = FitLine(pairs, false);
    const LineFit reference = ReferenceLine(pairs);
    ASSERT_TRUE(SameBits(reference.A, fit.A));
    ASSERT_TRUE(SameBits(reference.B, fit.B));
  }
}

// F10.7 observed on 15 January 1958 to 2023 (DRAO, CelesTrak space-weather file).
constexpr float JanuaryFlux[] = {
    313.3f, 209.9f, 185.6f, 98.3f,  86.8f,  85.8f, 75.6f, 75.9f, 101.9f, 130.9f, 182.6f,
    159.4f, 186.1f, 158.9f, 119.3f, 97.8f,  94.9f, 80.0f, 83.1f, 78.2f,  92.7f,  198.7f,
    206.8f, 154.9f, 141.0f, 145.8f, 101.1f, 74.9f, 77.7f, 73.9f, 116.2f, 289.5f, 191.1f,
    190.8f, 173.3f, 126.0f, 95.7f,  80.6f,  70.2f, 75.8f, 97.8f, 142.6f, 210.7f, 169.2f,
    218.3f, 149.9f, 119.1f, 144.9f, 80.9f,  82.0f, 73.7f, 71.1f, 85.3f,  80.2f,  133.5f,
    139.7f, 126.2f, 131.4f, 103.5f, 77.5f,  70.2f, 69.5f, 71.2f, 73.4f,  115.6f, 234.3f};

// The quality pass written out straight from its definition.
LineFit ReferenceQuality(const std::vector<FitPair>& pairs) {
  using L = long double;
  LineFit fit = ReferenceLine(pairs);
  float sx = 0, sy = 0, n = 0;
  for (const auto& p : pairs) {
    sx = static_cast<float>(sx + p.x);
    sy = static_cast<float>(sy + p.y);
    n = static_cast<float>(n + 1.0L);
  }
  const float meanY = static_cast<float>(L{sy} / n);
  const float meanX = static_cast<float>(L{sx} / n);
  float ssRes = 0, ssTot = 0, sXX = 0, sXY = 0;
  for (const auto& p : pairs) {
    const float r = static_cast<float>((p.y - L{fit.A} * p.x) - fit.B);
    const float dy = static_cast<float>(p.y - meanY);
    const float dx = static_cast<float>(p.x - meanX);
    ssRes = static_cast<float>(ssRes + L{r} * r);
    ssTot = static_cast<float>(ssTot + L{dy} * dy);
    sXX = static_cast<float>(sXX + L{dx} * dx);
    sXY = static_cast<float>(sXY + L{dy} * dx);
  }
  fit.R2 = static_cast<float>(1 - L{ssRes} / ssTot);
  fit.Corr = static_cast<float>(sXY / std::sqrt(L{static_cast<double>(L{sXX} * ssTot)}));
  return fit;
}

TEST(FitLine, RegressionOfFof2OnFluxMatchesTheStoreByStoreDefinition) {
  // Synthetic January medians: fof2 rises with the flux and scatters around the line.
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    std::vector<FitPair> pairs;
    std::uint32_t state = seed;
    for (const float flux : JanuaryFlux) {
      state = state * 1664525u + 1013904223u;
      const float noise = static_cast<float>(state >> 8) * 0x1p-24f - 0.5f;
      const float fof2 = 3.1f + 0.0375f * flux + 0.8f * noise;
      pairs.push_back({Extended{flux}, Extended{fof2}});
    }
    const LineFit fit = FitLine(pairs, true);
    const LineFit reference = ReferenceQuality(pairs);
    ASSERT_TRUE(SameBits(reference.A, fit.A));
    ASSERT_TRUE(SameBits(reference.B, fit.B));
    ASSERT_TRUE(SameBits(reference.R2, fit.R2));
    ASSERT_TRUE(SameBits(reference.Corr, fit.Corr));
    EXPECT_NEAR(fit.A, 0.0375, 0.003);
    EXPECT_GT(fit.R2, 0.9f);
    EXPECT_NEAR(fit.Corr * fit.Corr, fit.R2, 1e-5);
  }
}

}  // namespace
}  // namespace fof2
