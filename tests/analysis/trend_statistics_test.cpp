// Trend statistics on series small enough to work by hand: least squares, the serial-correlation
// interval, Sen's slope and its ranks, Mann–Kendall with ties, Hamed–Rao, and what is not
// available. tests/cli/check_stats.py checks the same routines against SciPy on long series.
#include "analysis/trend_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/trend_statistics_detail.h"

namespace fof2 {
namespace {

using detail::AverageRanks;
using detail::SenIntervalRanks;
using detail::SlopeRanks;
using detail::TieCorrection;

// The series y at the years 1, 2, …, n.
std::vector<TrendPoint> AtYears(const std::vector<double>& y) {
  std::vector<TrendPoint> points;
  for (std::size_t i = 0; i < y.size(); ++i) points.push_back({static_cast<double>(i + 1), y[i]});
  return points;
}

// 2(1 − Φ(|z|)), independently of Boost.
double TwoSidedP(double z) { return std::erfc(std::fabs(z) / std::numbers::sqrt2); }

void ExpectNear(double expected, double actual, const char* what) {
  EXPECT_NEAR(expected, actual, 1e-13 * std::fmax(1.0, std::fabs(expected))) << what;
}

TEST(TrendStatistics, LeastSquaresOnThreePointsWithOneDegreeOfFreedom) {
  // slope −0.5, intercept 3, residuals 0.5, −1, 0.5: SSE = 1.5, Sxx = 2, SE = √0.75.
  // t = −1/√3 with one degree of freedom (Cauchy): p = 1 − 2·atan(1/√3)/π = 2/3,
  // and the 97.5 % quantile is tan(0.475π).
  const TrendStatistics s = ComputeTrendStatistics(AtYears({3, 1, 2}));
  const double se = std::sqrt(0.75);
  const double half = std::tan(0.475 * std::numbers::pi) * se;
  ExpectNear(-0.5, s.ols.slope, "slope");
  ExpectNear(3.0, s.ols.intercept, "intercept");
  ExpectNear(se, s.ols.se, "se");
  ExpectNear(2.0 / 3, s.ols.p, "p");
  ExpectNear(-0.5 - half, s.ols.ciLow, "low");
  ExpectNear(-0.5 + half, s.ols.ciHigh, "high");
  // Residual lag product −1 over 1.5: r1 = −2/3 ≤ 0 keeps n and the interval.
  ExpectNear(-2.0 / 3, s.serial.r1, "r1");
  EXPECT_EQ(3.0, s.serial.nEff);
  ExpectNear(s.ols.ciLow, s.serial.ciLow, "adjusted low");
  ExpectNear(s.ols.ciHigh, s.serial.ciHigh, "adjusted high");
}

TEST(TrendStatistics, PositiveLagCorrelationShrinksTheSampleAndWidensTheInterval) {
  // Flat line at 1/3, residuals −1/3 −1/3 2/3 2/3 −1/3 −1/3: Σe² = 4/3, lag products 2/9,
  // r1 = 1/6, n_eff = 6·(5/6)/(7/6) = 30/7; Sxx = 17.5, SE = √(4/3/4/17.5).
  const TrendStatistics s = ComputeTrendStatistics(AtYears({0, 0, 1, 1, 0, 0}));
  const double se = std::sqrt(4.0 / 3 / 4 / 17.5);
  ExpectNear(0.0, s.ols.slope, "slope");
  ExpectNear(se, s.ols.se, "se");
  ExpectNear(1.0 / 6, s.serial.r1, "r1");
  ExpectNear(30.0 / 7, s.serial.nEff, "n_eff");
  // t(0.975) with 16/7 degrees of freedom, from mpmath at 40 digits (regularised incomplete
  // beta): 3.8262080219571435.
  const double half = 3.8262080219571435 * se * std::sqrt(4 / (16.0 / 7));
  EXPECT_NEAR(-half, s.serial.ciLow, 1e-14);
  EXPECT_NEAR(half, s.serial.ciHigh, 1e-14);
  EXPECT_LT(s.serial.ciLow, s.ols.ciLow);
}

struct KendallCase {
  const char* name;
  std::vector<double> y;
  double s;
  double var;
};

TEST(TrendStatistics, MannKendallCountsPairsAndCorrectsTheVarianceForTies) {
  // Var(S) = [n(n−1)(2n+5) − Σ t(t−1)(2t+5)]/18, by hand.
  const KendallCase cases[] = {
      {"no ties", {1, 3, 0, 6, 2, 5, 4}, 7, 7 * 6 * 19 / 18.0},
      {"one pair tied", {1, 2, 2, 3}, 5, (156 - 18) / 18.0},
      {"two pairs tied, falling", {3, 1, 3, 1, 2}, -2, (300 - 18 - 18) / 18.0},
      {"three tied", {2, 2, 2, 5}, 3, (156 - 66) / 18.0},
      // 4 → 5 four times, 5 → 4 four times; 4 four times (156), 5 twice (18).
      {"no change", {4, 4, 5, 5, 4, 4}, 0, (510 - 156 - 18) / 18.0},
  };
  for (const KendallCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TrendStatistics s = ComputeTrendStatistics(AtYears(c.y));
    EXPECT_EQ(c.s, s.mk.s);
    ExpectNear(c.var, s.mk.var, "var");
    const double z = c.s > 0   ? (c.s - 1) / std::sqrt(c.var)
                     : c.s < 0 ? (c.s + 1) / std::sqrt(c.var)
                               : 0.0;
    ExpectNear(z, s.mk.z, "z");
    ExpectNear(TwoSidedP(z), s.mk.p, "p");
    const double n = static_cast<double>(c.y.size());
    ExpectNear(c.s / (n * (n - 1) / 2), s.mkTau, "tau");
  }
}

TEST(TrendStatistics, SenIntervalRanksRoundHalfToEvenAndStayInside) {
  struct RankCase {
    const char* name;
    std::size_t count;
    double sigmaSquared;
    std::size_t lower, upper;
  };
  // zσ = −1.959964·σ; lower = round((N + zσ)/2) − 1, upper = round((N − zσ)/2).
  const RankCase cases[] = {
      // n = 10, no ties: 45 slopes, σ² = 10·9·25/18 = 125, zσ = −21.913: 11.54 and 33.46.
      {"ten years", 45, 125, 11, 33},
      // n = 3: 3 slopes, σ² = 66/18, zσ = −3.753: −0.38 and 3.38, both clamped.
      {"clamped", 3, 66 / 18.0, 0, 2},
      // σ = 0: both at N/2 = 2.5, which rounds to 2 (half away from zero would give 3).
      {"tie rounds to even", 5, 0, 1, 2},
      {"tie at 3.5 rounds up to even", 7, 0, 3, 4},
      {"one slope", 1, 1, 0, 0},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SlopeRanks ranks = SenIntervalRanks(c.count, c.sigmaSquared);
    EXPECT_EQ(c.lower, ranks.lower);
    EXPECT_EQ(c.upper, ranks.upper);
  }
}

TEST(TrendStatistics, SenSlopeIsTheMedianPairwiseSlopeWithBoundsAtTheRanks) {
  // y = x² at x = 1…10: the slope of a pair is i + j. Sorted, places 9–11 hold 8, 20–24 hold 11
  // and 33–35 hold 14, so the median (place 22) is 11 and the bounds (11 and 33) are 8 and 14.
  std::vector<double> squares;
  for (int x = 1; x <= 10; ++x) squares.push_back(x * x);
  const TrendStatistics s = ComputeTrendStatistics(AtYears(squares));
  EXPECT_EQ(11.0, s.sen.slope);
  EXPECT_EQ(8.0, s.sen.ciLow);
  EXPECT_EQ(14.0, s.sen.ciHigh);

  // Two points share a year: the pair between them has no slope. Slopes 1, 1.5, 2, 2, 2:
  // median 2; σ² = (156 − 18)/18 (the x tie), zσ = −5.43: places max(round(−0.21) − 1, 0) = 0
  // and min(round(5.21), 4) = 4.
  const std::vector<TrendPoint> shared = {{1, 0}, {1, 1}, {2, 2}, {3, 4}};
  const TrendStatistics t = ComputeTrendStatistics(shared);
  EXPECT_EQ(2.0, t.sen.slope);
  EXPECT_EQ(1.0, t.sen.ciLow);
  EXPECT_EQ(2.0, t.sen.ciHigh);

  // An even number of slopes: the mean of the middle two. y = 0 1 5 6 at x = 1…4: slopes
  // 1, 1, 2, 2.5, 2.5, 4 → (2 + 2.5)/2.
  EXPECT_EQ(2.25, ComputeTrendStatistics(AtYears({0, 1, 5, 6})).sen.slope);
}

TEST(TrendStatistics, HamedRaoKeepsOnlySignificantRankAutocorrelations) {
  // Alternating ±1 at x = 1…6: Sen's slope 0, ranks 5 and 2 in turn; ρ1 = −5/6 lies beyond
  // 1.96/√6 = 0.80, ρ2 = 2/3 does not: factor = 1 + 2/120·(5·4·3)·(−5/6) = 1/6.
  // S = 3 − 6 = −3, Var(S) = (510 − 66 − 66)/18 = 21, Var* = 3.5.
  const TrendStatistics alternating = ComputeTrendStatistics(AtYears({1, -1, 1, -1, 1, -1}));
  EXPECT_EQ(0.0, alternating.sen.slope);
  EXPECT_EQ(-3.0, alternating.hr.s);
  ExpectNear(21.0, alternating.mk.var, "var");
  ExpectNear(3.5, alternating.hr.var, "var*");
  ExpectNear(-2 / std::sqrt(3.5), alternating.hr.z, "z*");
  ExpectNear(TwoSidedP(-2 / std::sqrt(3.5)), alternating.hr.p, "p*");

  // Nothing significant: the variance stays. x = 1…8.
  const TrendStatistics plain = ComputeTrendStatistics(AtYears({3, 1, 2, 0, 4, 2, 5, 3}));
  EXPECT_EQ(plain.mk.var, plain.hr.var);
  EXPECT_EQ(plain.mk.p, plain.hr.p);
}

TEST(TrendStatistics, NegativeCorrectedVarianceLeavesTheHamedRaoTestUnavailable) {
  // x = 1…7, Sen's slope 0.5; detrended ranks 3.5 5.5 1 7 2 5.5 3.5, ρ1 = −24/27 beyond
  // 1.96/√7: factor = 1 + 2/210·120·(−8/9) = −1/63. Var* < 0: no z*, no p*, no absolute value.
  const TrendStatistics s = ComputeTrendStatistics(AtYears({1, 3, 0, 6, 2, 5, 4}));
  EXPECT_EQ(0.5, s.sen.slope);
  ExpectNear(s.mk.var * (-1.0 / 63), s.hr.var, "var*");
  EXPECT_FALSE(IsAvailable(s.hr.z));
  EXPECT_FALSE(IsAvailable(s.hr.p));
  EXPECT_TRUE(IsAvailable(s.mk.p));
}

TEST(TrendStatistics, OrderIsByYearAndStableWithinAYear) {
  // The same points shuffled give the same statistics; within 1950 the file order counts for S.
  const std::vector<TrendPoint> shuffled = {{1952, 4}, {1950, 2}, {1949, 1}, {1950, 1}, {1951, 3}};
  const std::vector<TrendPoint> ordered = {{1949, 1}, {1950, 2}, {1950, 1}, {1951, 3}, {1952, 4}};
  const TrendStatistics a = ComputeTrendStatistics(shuffled);
  const TrendStatistics b = ComputeTrendStatistics(ordered);
  EXPECT_EQ(b.mk.s, a.mk.s);
  EXPECT_EQ(b.serial.r1, a.serial.r1);
  EXPECT_EQ(b.sen.slope, a.sen.slope);
  // y in year order 1 2 1 3 4: S = 3 + (2 − 1) + 2 + 1 = 7.
  EXPECT_EQ(7.0, a.mk.s);
  // Swapping the two 1950 records turns their pair from − to +.
  const std::vector<TrendPoint> swapped = {{1949, 1}, {1950, 1}, {1950, 2}, {1951, 3}, {1952, 4}};
  EXPECT_EQ(9.0, ComputeTrendStatistics(swapped).mk.s);
}

bool NothingBut(const TrendStatistics& s) {
  const double fields[] = {
      s.ols.slope,  s.ols.intercept, s.ols.se,       s.ols.p,         s.ols.ciLow, s.ols.ciHigh,
      s.serial.r1,  s.serial.nEff,   s.serial.ciLow, s.serial.ciHigh, s.sen.slope, s.sen.ciLow,
      s.sen.ciHigh, s.mk.s,          s.mk.var,       s.mk.z,          s.mk.p,      s.mkTau,
      s.hr.var,     s.hr.z,          s.hr.p};
  for (const double v : fields) {
    if (IsAvailable(v)) return false;
  }
  return true;
}

TEST(TrendStatistics, TooFewPointsOrOneYearGiveNothingButTheCount) {
  const struct {
    const char* name;
    std::vector<TrendPoint> points;
  } cases[] = {
      {"none", {}},
      {"one", {{1950, 1}}},
      {"two", {{1950, 1}, {1951, 2}}},
      {"one year", {{1950, 1}, {1950, 2}, {1950, 4}}},
      {"not finite", {{1950, 1}, {1951, NAN}, {1952, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TrendStatistics s = ComputeTrendStatistics(c.points);
    EXPECT_EQ(static_cast<int>(c.points.size()), s.n);
    EXPECT_TRUE(NothingBut(s));
  }
}

TEST(TrendStatistics, DegenerateSpreadsLeaveTheirQuantitiesUnavailable) {
  // All y equal: slope 0 with SE 0 (t = 0/0), no residual to correlate, Var(S) = 0, and every
  // detrended value tied, so no rank autocorrelation.
  const TrendStatistics flat = ComputeTrendStatistics(AtYears({2, 2, 2, 2}));
  EXPECT_EQ(0.0, flat.ols.slope);
  EXPECT_EQ(0.0, flat.ols.se);
  EXPECT_FALSE(IsAvailable(flat.ols.p));
  EXPECT_FALSE(IsAvailable(flat.serial.r1));
  EXPECT_FALSE(IsAvailable(flat.serial.nEff));
  EXPECT_EQ(0.0, flat.mk.var);
  EXPECT_FALSE(IsAvailable(flat.mk.z));
  EXPECT_FALSE(IsAvailable(flat.mk.p));
  EXPECT_FALSE(IsAvailable(flat.hr.p));
  // A perfect line: a nonzero slope with SE 0 is certain (p = 0), the interval a point.
  const TrendStatistics line = ComputeTrendStatistics(AtYears({1, 3, 5, 7}));
  EXPECT_EQ(2.0, line.ols.slope);
  EXPECT_EQ(0.0, line.ols.p);
  EXPECT_EQ(2.0, line.ols.ciLow);
  EXPECT_EQ(2.0, line.ols.ciHigh);
  EXPECT_FALSE(IsAvailable(line.hr.p));
  // x ties and y ties together can make σ² of Sen's interval negative: slope without bounds.
  // n = 4, x in two pairs (18 + 18), y all equal (156): σ² = (156 − 36 − 156)/18 < 0.
  const std::vector<TrendPoint> tied = {{1, 5}, {1, 5}, {2, 5}, {2, 5}};
  const TrendStatistics t = ComputeTrendStatistics(tied);
  EXPECT_EQ(0.0, t.sen.slope);
  EXPECT_FALSE(IsAvailable(t.sen.ciLow));
  EXPECT_FALSE(IsAvailable(t.sen.ciHigh));
}

TEST(TrendStatistics, TiesAndRanks) {
  EXPECT_EQ(0, TieCorrection({1, 2, 3}));
  EXPECT_EQ(18 + 66, TieCorrection({3, 1, 3, 2, 2, 2}));
  EXPECT_EQ(std::vector<double>({3.5, 1, 3.5, 2}), AverageRanks(std::vector<double>{3, 1, 3, 2}));
  EXPECT_EQ(std::vector<double>({2, 2, 2}), AverageRanks(std::vector<double>{7, 7, 7}));
}

}  // namespace
}  // namespace fof2
