// Significance of a linear trend in an (x, y) series, in double precision: least squares with
// its standard error, the interval widened for serially correlated residuals, Sen's slope, the
// Mann–Kendall test and its Hamed–Rao variance correction. docs/statistics.md gives the formulas.
#pragma once

#include <cmath>
#include <limits>
#include <span>

namespace fof2 {

// A quantity that cannot be computed (too few points, all x equal, a zero variance) is NaN; no
// field ever holds a made-up number in its place.
inline constexpr double NotAvailable = std::numeric_limits<double>::quiet_NaN();
inline bool IsAvailable(double value) { return !std::isnan(value); }

struct TrendPoint {
  double x;  // the year
  double y;
};

// Ordinary least squares, as scipy.stats.linregress gives it; intervals at 95 %.
struct OlsTrend {
  double slope = NotAvailable;
  double intercept = NotAvailable;
  double se = NotAvailable;  // sqrt(Σe²/(n−2)/Sxx)
  double p = NotAvailable;   // two-sided, t = slope/se with n−2 degrees of freedom
  double ciLow = NotAvailable;
  double ciHigh = NotAvailable;
};

// Lag-1 autocorrelation of the least-squares residuals and the interval it widens (Santer et
// al. 2000).
struct SerialCorrelation {
  double r1 = NotAvailable;
  double nEff = NotAvailable;  // n(1−r1)/(1+r1) when r1 > 0, else n
  double ciLow = NotAvailable;
  double ciHigh = NotAvailable;
};

// Sen's median of pairwise slopes and its 95 % interval, as scipy.stats.theilslopes(y, x, 0.95).
struct SenSlope {
  double slope = NotAvailable;
  double ciLow = NotAvailable;
  double ciHigh = NotAvailable;
};

// The Mann–Kendall test, or with hr the Hamed–Rao variance; z and p are NaN when var ≤ 0.
struct KendallTest {
  double s = NotAvailable;
  double var = NotAvailable;
  double z = NotAvailable;
  double p = NotAvailable;  // two-sided
};

struct TrendStatistics {
  int n = 0;
  OlsTrend ols;
  SerialCorrelation serial;
  SenSlope sen;
  KendallTest mk;
  double mkTau = NotAvailable;  // S / (n(n−1)/2)
  KendallTest hr;               // s is mk.s
};

// The points in any order; they are put in ascending x, points of equal x keeping their order.
// Fewer than three points, a single x, or a point that is not finite give n and nothing else.
TrendStatistics ComputeTrendStatistics(std::span<const TrendPoint> points);

}  // namespace fof2
