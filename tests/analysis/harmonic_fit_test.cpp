// The harmonic basis and the fit of one stretch: phase, coverage and acceptance, the elimination,
// and its failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "analysis/harmonic_fit_detail.h"
#include "support/float_errors.h"
#include "support/same_bits.h"

namespace fof2 {
namespace {

using namespace detail;

using test::FloatErrorOf;
using test::InvalidOperation;
using test::SameBits;

constexpr float Missing = -9999.0f;

TEST(HarmonicBasis, PiIsTheFloatJustAbovePi) {
  EXPECT_TRUE(SameBits(0x1.921fb6p+1f, HarmonicPi()));
  EXPECT_GT(static_cast<long double>(HarmonicPi()), std::numbers::pi_v<long double>);
}

TEST(HarmonicBasis, LimitsAtTheCentreAndSymmetryAroundIt) {
  const HarmonicBasis centre = HarmonicBasisAt(38, 76, 38);
  EXPECT_TRUE(SameBits(1.0f, centre.E));
  EXPECT_TRUE(SameBits(0.0f, centre.D));
  // E is even and D odd in t, and f32 of a negated phase is the negated phase.
  for (int k = 1; k <= 38; ++k) {
    SCOPED_TRACE(k);
    const HarmonicBasis left = HarmonicBasisAt(38 - k, 76, 38);
    const HarmonicBasis right = HarmonicBasisAt(38 + k, 76, 38);
    EXPECT_TRUE(SameBits(left.E, right.E));
    EXPECT_TRUE(SameBits(-left.D, right.D));
  }
}

TEST(HarmonicBasis, FollowsTheMeansOfCosineAndSineOverThePhase) {
  struct Stretch {
    int length, centre;
  };
  for (const Stretch s : {Stretch{76, 38}, Stretch{76, 76}, Stretch{12, 2}, Stretch{3, 0}}) {
    for (int j = 0; j < s.length; ++j) {
      if (j == s.centre) continue;
      SCOPED_TRACE(::testing::Message() << s.length << " " << s.centre << " " << j);
      const double t = (j - s.centre) * std::numbers::pi / s.length;
      const HarmonicBasis basis = HarmonicBasisAt(j, s.length, s.centre);
      EXPECT_NEAR(basis.E, std::sin(t) / t, 1e-6);
      EXPECT_NEAR(basis.D, (1 - std::cos(t)) / t, 1e-6);
    }
  }
}

TEST(HarmonicBasis, WholeStretchBeforeItsEndCentreStartsAtMinusPi) {
  // Length 76, centre 76: position 0 has the phase −π_f exactly.
  const long double t = -static_cast<long double>(HarmonicPi());
  const HarmonicBasis first = HarmonicBasisAt(0, 76, 76);
  EXPECT_TRUE(SameBits(static_cast<float>(std::sin(t) / t), first.E));
  EXPECT_TRUE(SameBits(static_cast<float>((1 - std::cos(t)) / t), first.D));
  EXPECT_NEAR(first.D, -2 / std::numbers::pi, 1e-7);
  EXPECT_LT(first.E, 0.0f);  // sin π_f < 0, π_f being above π
}

// A series lying exactly on a + b·D + c·E up to the float store, gaps as markers.
std::vector<float> OnCurve(int count, int centre, HarmonicCoefficients k,
                           const std::set<int>& gaps) {
  std::vector<float> values(count);
  for (int i = 0; i < count; ++i) {
    const HarmonicBasis basis = HarmonicBasisAt(i, count, centre);
    values[i] = gaps.contains(i)
                    ? Missing
                    : static_cast<float>(k.a + static_cast<long double>(k.b) * basis.D +
                                         static_cast<long double>(k.c) * basis.E);
  }
  return values;
}

TEST(FitHarmonic, RecoversTheCurveItFits) {
  struct Case {
    int count, centre;
    std::set<int> gaps;
  };
  const HarmonicCoefficients truth{1.25f, -3.5f, 7.0f};
  const Case cases[] = {{76, 38, {}},  {76, 38, {0, 5, 10, 40, 41, 42, 75}},
                        {38, 19, {3}}, {12, 2, {0, 7, 11}},
                        {76, 76, {}},  {3, 0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " " << c.centre);
    HarmonicCoefficients k;
    const std::vector<float> values = OnCurve(c.count, c.centre, truth, c.gaps);
    FitHarmonic(values, k, c.centre, Missing, 0.5f);
    EXPECT_NEAR(k.a, truth.a, 2e-3);
    EXPECT_NEAR(k.b, truth.b, 2e-3);
    EXPECT_NEAR(k.c, truth.c, 2e-3);
  }
}

// The elimination written out from its definition, on the library's basis.
HarmonicCoefficients ReferenceFit(const std::vector<float>& values, int centre) {
  using L = long double;
  const int n = static_cast<int>(values.size());
  float see = 0, sed = 0, se = 0, sdd = 0, sd = 0, sn = 0, sye = 0, syd = 0, sy = 0;
  for (int i = 0; i < n; ++i) {
    const float y = values[i];
    if (y == Missing) continue;
    const auto [e, d] = HarmonicBasisAt(i, n, centre);
    see = static_cast<float>(see + L{e} * e);
    sed = static_cast<float>(sed + L{e} * d);
    se = static_cast<float>(se + L{e});
    sdd = static_cast<float>(sdd + L{d} * d);
    sd = static_cast<float>(sd + L{d});
    sn = static_cast<float>(sn + 1.0L);
    sye = static_cast<float>(sye + L{y} * e);
    syd = static_cast<float>(syd + L{y} * d);
    sy = static_cast<float>(sy + L{y});
  }
  const float p1 = static_cast<float>(L{see} * sd - L{sed} * se);
  const float p2 = static_cast<float>(L{sed} * sd - L{sdd} * se);
  const float p3 = static_cast<float>(L{see} * sn - L{se} * se);
  const float p4 = static_cast<float>(L{sed} * sn - L{sd} * se);
  const float p5 = static_cast<float>(L{sye} * sd - L{syd} * se);
  const float p6 = static_cast<float>(L{sye} * sn - L{sy} * se);
  const float w = static_cast<float>(L{p1} * p4 - L{p3} * p2);
  const float z = static_cast<float>(L{p5} * p4 - L{p6} * p2);
  HarmonicCoefficients k;
  k.c = static_cast<float>(L{z} / w);
  k.b = static_cast<float>((p5 - L{k.c} * p1) / p2);
  k.a = static_cast<float>(((sy - L{k.c} * se) - L{k.b} * sd) / sn);
  return k;
}

TEST(FitHarmonic, CoefficientsFollowTheFloatElimination) {
  // Yearly deviations in kHz with a few missing years; a misplaced rounding shows in the last bit
  // on only some series.
  for (unsigned seed = 1; seed <= 100; ++seed) {
    std::vector<float> values;
    unsigned state = seed;
    for (int i = 0; i < 76; ++i) {
      state = state * 1103515245u + 12345u;
      values.push_back(static_cast<float>((state >> 9) % 4001) * 0.1f - 200.0f + 1.7f * i);
    }
    for (int gap : {2, 3, 17, 50, 51, 74}) values[gap] = Missing;
    for (int centre : {38, 76, 0, 19}) {
      SCOPED_TRACE(::testing::Message() << seed << " " << centre);
      HarmonicCoefficients k;
      ASSERT_TRUE(
          SameBits(static_cast<float>(70.0L / 76), FitHarmonic(values, k, centre, Missing, 0.75f)));
      const HarmonicCoefficients expected = ReferenceFit(values, centre);
      ASSERT_TRUE(SameBits(expected.a, k.a));
      ASSERT_TRUE(SameBits(expected.b, k.b));
      ASSERT_TRUE(SameBits(expected.c, k.c));
    }
  }
}

TEST(FitHarmonic, CoverageDecidesAndAnEqualCoverageIsAccepted) {
  struct Case {
    const char* name;
    int count;
    std::set<int> gaps;
    float threshold;
    float coverage;
    bool accepted;
  };
  const Case cases[] = {
      {"9 of 12 at 0.75", 12, {0, 4, 8}, 0.75f, 0.75f, true},
      {"8 of 12 at 0.75", 12, {0, 4, 8, 9}, 0.75f, 0x1.555556p-1f, false},
      {"57 of 76 at 0.75",
       76,
       {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68, 72},
       0.75f,
       0.75f,
       true},
      {"all of 76 at 1", 76, {}, 1.0f, 1.0f, true},
      {"2 of 3 just above", 3, {1}, 0x1.555558p-1f, 0x1.555556p-1f, false},
      {"none of 5 at a small threshold", 5, {0, 1, 2, 3, 4}, 0x1p-20f, 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> values = OnCurve(c.count, c.count / 2, {1, 2, 3}, c.gaps);
    const HarmonicCoefficients before{7.0f, 8.0f, 9.0f};
    HarmonicCoefficients k = before;
    EXPECT_TRUE(SameBits(c.coverage, FitHarmonic(values, k, c.count / 2, Missing, c.threshold)));
    if (c.accepted) {
      EXPECT_NEAR(k.a, 1.0f, 1e-3);
    } else {
      EXPECT_TRUE(SameBits(before.a, k.a));
      EXPECT_TRUE(SameBits(before.b, k.b));
      EXPECT_TRUE(SameBits(before.c, k.c));
    }
  }
}

TEST(FitHarmonic, OnlyTheExactMarkerIsAGap) {
  std::vector<float> values = OnCurve(12, 6, {1, 2, 3}, {1, 5, 9});
  values[3] = std::nextafter(Missing, 0.0f);
  values[4] = std::nextafter(Missing, -1e6f);
  HarmonicCoefficients k;
  EXPECT_TRUE(SameBits(0.75f, FitHarmonic(values, k, 6, Missing, 0.0f)));
}

TEST(FitHarmonic, FailuresRaiseTheArithmeticError) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> good = OnCurve(12, 6, {1, 2, 3}, {});
  std::vector<float> nanSample = good;
  nanSample[11] = nan;
  const std::vector<float> allMissing(12, Missing);
  std::vector<float> oneAtCentre(12, Missing);
  oneAtCentre[6] = 4.0f;
  struct Case {
    const char* name;
    std::vector<float> values;
    float missing, threshold;
  };
  const Case cases[] = {
      {"empty stretch", {}, Missing, 0.5f},
      {"NaN sample", nanSample, Missing, 2.0f},
      {"NaN marker", good, nan, 0.5f},
      {"NaN threshold", good, Missing, nan},
      {"nothing usable, accepted at 0", allMissing, Missing, 0.0f},
      {"one sample at the centre", oneAtCentre, Missing, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HarmonicCoefficients k;
    EXPECT_EQ(FloatErrorOf([&] { FitHarmonic(c.values, k, 6, c.missing, c.threshold); }),
              InvalidOperation);
  }
}

}  // namespace
}  // namespace fof2
