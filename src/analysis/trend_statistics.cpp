// Trend statistics in double precision; the distributions come from Boost.Math.
#include "analysis/trend_statistics.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <numeric>

#include "analysis/trend_statistics_detail.h"

namespace fof2 {

namespace {

// Intervals are at 95 %, tests at 5 %, all two-sided.
constexpr double UpperTail = 0.975;
constexpr double LowerTail = 0.025;

double TwoSidedNormalP(double z) {
  return 2 * boost::math::cdf(boost::math::complement(boost::math::normal(), std::fabs(z)));
}

double StudentQuantile(double degreesOfFreedom) {
  return boost::math::quantile(boost::math::students_t(degreesOfFreedom), UpperTail);
}

// n(n−1)(2n+5), the tie-free numerator of Var(S).
std::int64_t PairCountTerm(std::int64_t n) { return n * (n - 1) * (2 * n + 5); }

double Mean(std::span<const double> values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

std::vector<double> Residuals(std::span<const TrendPoint> points, const OlsTrend& ols) {
  std::vector<double> residuals;
  residuals.reserve(points.size());
  for (const TrendPoint& p : points) residuals.push_back(p.y - (ols.intercept + ols.slope * p.x));
  return residuals;
}

// Z from S with a continuity correction of one, and its two-sided p; neither without a positive
// variance.
KendallTest KendallZ(double s, double var) {
  KendallTest test{s, var, NotAvailable, NotAvailable};
  if (!(var > 0)) return test;
  const double root = std::sqrt(var);
  test.z = s > 0 ? (s - 1) / root : s < 0 ? (s + 1) / root : 0.0;
  test.p = TwoSidedNormalP(test.z);
  return test;
}

}  // namespace

namespace detail {

std::int64_t TieCorrection(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::int64_t sum = 0;
  for (std::size_t start = 0; start < values.size();) {
    std::size_t end = start + 1;
    while (end < values.size() && values[end] == values[start]) ++end;
    const auto t = static_cast<std::int64_t>(end - start);
    sum += t * (t - 1) * (2 * t + 5);
    start = end;
  }
  return sum;
}

SlopeRanks SenIntervalRanks(std::size_t slopeCount, double sigmaSquared) {
  const double zSigma =
      boost::math::quantile(boost::math::normal(), LowerTail) * std::sqrt(sigmaSquared);
  const auto N = static_cast<double>(slopeCount);
  const auto last = static_cast<long long>(slopeCount) - 1;
  // llrint rounds half to even in the default rounding mode, as numpy's round does.
  const long long upper = std::min(std::llrint((N - zSigma) / 2), last);
  const long long lower = std::max(std::llrint((N + zSigma) / 2) - 1, 0LL);
  return {static_cast<std::size_t>(lower), static_cast<std::size_t>(upper)};
}

std::vector<double> AverageRanks(std::span<const double> values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (std::size_t start = 0; start < order.size();) {
    std::size_t end = start + 1;
    while (end < order.size() && values[order[end]] == values[order[start]]) ++end;
    // Positions start … end−1 hold ranks start+1 … end.
    const double rank = (static_cast<double>(start + 1) + static_cast<double>(end)) / 2;
    for (std::size_t k = start; k < end; ++k) ranks[order[k]] = rank;
    start = end;
  }
  return ranks;
}

OlsTrend FitOls(std::span<const TrendPoint> points) {
  const auto n = static_cast<double>(points.size());
  double meanX = 0;
  double meanY = 0;
  for (const TrendPoint& p : points) {
    meanX += p.x;
    meanY += p.y;
  }
  meanX /= n;
  meanY /= n;
  double sxx = 0;
  double sxy = 0;
  for (const TrendPoint& p : points) {
    sxx += (p.x - meanX) * (p.x - meanX);
    sxy += (p.x - meanX) * (p.y - meanY);
  }
  OlsTrend ols;
  if (!(sxx > 0) || points.size() < 3) return ols;
  ols.slope = sxy / sxx;
  ols.intercept = meanY - ols.slope * meanX;
  double sse = 0;
  for (const double e : Residuals(points, ols)) sse += e * e;
  const double df = n - 2;
  ols.se = std::sqrt(sse / df / sxx);
  // A perfect fit has no spread: a nonzero slope is then certain, a zero one undefined.
  if (ols.se > 0) {
    const double t = ols.slope / ols.se;
    ols.p =
        2 * boost::math::cdf(boost::math::complement(boost::math::students_t(df), std::fabs(t)));
  } else if (ols.slope != 0) {
    ols.p = 0;
  }
  const double half = StudentQuantile(df) * ols.se;
  ols.ciLow = ols.slope - half;
  ols.ciHigh = ols.slope + half;
  return ols;
}

SerialCorrelation CorrectForSerialCorrelation(std::span<const TrendPoint> points,
                                              const OlsTrend& ols) {
  SerialCorrelation serial;
  if (!IsAvailable(ols.se)) return serial;
  std::vector<double> e = Residuals(points, ols);
  const double mean = Mean(e);
  for (double& v : e) v -= mean;
  double lagged = 0;
  double squares = 0;
  for (std::size_t t = 0; t < e.size(); ++t) {
    squares += e[t] * e[t];
    if (t + 1 < e.size()) lagged += e[t] * e[t + 1];
  }
  if (!(squares > 0)) return serial;  // a perfect fit: no residual to correlate
  const auto n = static_cast<double>(points.size());
  serial.r1 = lagged / squares;
  serial.nEff = serial.r1 > 0 ? n * (1 - serial.r1) / (1 + serial.r1) : n;
  if (!(serial.nEff > 2)) return serial;
  const double half =
      StudentQuantile(serial.nEff - 2) * ols.se * std::sqrt((n - 2) / (serial.nEff - 2));
  serial.ciLow = ols.slope - half;
  serial.ciHigh = ols.slope + half;
  return serial;
}

SenSlope FitSenSlope(std::span<const TrendPoint> points) {
  // Every pair with x_j > x_i, as (y_j − y_i)/(x_j − x_i).
  std::vector<double> slopes;
  slopes.reserve(points.size() * (points.size() - 1) / 2);
  for (std::size_t j = 0; j < points.size(); ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      const double dx = points[j].x - points[i].x;
      if (dx > 0) slopes.push_back((points[j].y - points[i].y) / dx);
    }
  }
  SenSlope sen;
  if (slopes.empty()) return sen;
  const std::size_t count = slopes.size();

  std::vector<double> xs;
  std::vector<double> ys;
  for (const TrendPoint& p : points) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  const auto n = static_cast<std::int64_t>(points.size());
  // Written as SciPy writes it (1/18. times the integer), so that a bound on a rounding tie
  // falls the same way.
  const double sigmaSquared =
      1 / 18. * static_cast<double>(PairCountTerm(n) - TieCorrection(xs) - TieCorrection(ys));
  const bool bounded = sigmaSquared >= 0;
  const SlopeRanks ranks = bounded ? SenIntervalRanks(count, sigmaSquared) : SlopeRanks{0, 0};

  // Only a few places of the sorted slopes are read: select them in ascending order, each
  // within what lies above the one before, instead of sorting all (n ≤ 100 gives up to 4950).
  const std::size_t middle = count / 2;
  std::vector<std::size_t> places = {middle};
  if (count % 2 == 0) places.push_back(middle - 1);
  if (bounded) places.insert(places.end(), {ranks.lower, ranks.upper});
  std::sort(places.begin(), places.end());
  auto from = slopes.begin();
  for (const std::size_t place : places) {
    const auto at = slopes.begin() + static_cast<std::ptrdiff_t>(place);
    if (at < from) continue;  // a place already selected
    std::nth_element(from, at, slopes.end());
    from = at + 1;
  }
  sen.slope = count % 2 == 1 ? slopes[middle] : (slopes[middle - 1] + slopes[middle]) / 2;
  if (bounded) {
    sen.ciLow = slopes[ranks.lower];
    sen.ciHigh = slopes[ranks.upper];
  }
  return sen;
}

KendallTest MannKendall(std::span<const TrendPoint> points) {
  std::int64_t s = 0;
  for (std::size_t j = 0; j < points.size(); ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      s += (points[j].y > points[i].y) - (points[j].y < points[i].y);
    }
  }
  std::vector<double> ys;
  for (const TrendPoint& p : points) ys.push_back(p.y);
  const auto n = static_cast<std::int64_t>(points.size());
  const double var = static_cast<double>(PairCountTerm(n) - TieCorrection(ys)) / 18;
  return KendallZ(static_cast<double>(s), var);
}

KendallTest HamedRao(std::span<const TrendPoint> points, double senSlope, const KendallTest& mk) {
  KendallTest hr{mk.s, NotAvailable, NotAvailable, NotAvailable};
  if (!IsAvailable(senSlope) || !IsAvailable(mk.var)) return hr;
  std::vector<double> detrended;
  for (const TrendPoint& p : points) detrended.push_back(p.y - senSlope * p.x);
  std::vector<double> ranks = AverageRanks(detrended);
  const double mean = Mean(ranks);
  for (double& r : ranks) r -= mean;
  double squares = 0;
  for (const double r : ranks) squares += r * r;
  if (!(squares > 0)) return hr;  // every detrended value equal: no rank to correlate

  const std::size_t n = points.size();
  const double threshold =
      boost::math::quantile(boost::math::normal(), UpperTail) / std::sqrt(static_cast<double>(n));
  double sum = 0;
  for (std::size_t k = 1; k + 2 <= n; ++k) {
    double lagged = 0;
    for (std::size_t t = 0; t + k < n; ++t) lagged += ranks[t] * ranks[t + k];
    const double rho = lagged / squares;
    // Only the autocorrelations significant at 5 % enter the correction.
    if (std::fabs(rho) > threshold) {
      sum += static_cast<double>((n - k) * (n - k - 1) * (n - k - 2)) * rho;
    }
  }
  const double factor = 1 + 2 / static_cast<double>(n * (n - 1) * (n - 2)) * sum;
  return KendallZ(mk.s, mk.var * factor);
}

}  // namespace detail

TrendStatistics ComputeTrendStatistics(std::span<const TrendPoint> points) {
  TrendStatistics stats;
  stats.n = static_cast<int>(points.size());
  if (points.size() < 3) return stats;
  const bool finite = std::all_of(points.begin(), points.end(), [](const TrendPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
  });
  if (!finite) return stats;
  std::vector<TrendPoint> ordered(points.begin(), points.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TrendPoint& a, const TrendPoint& b) { return a.x < b.x; });
  // A single year gives no trend at all.
  if (ordered.front().x == ordered.back().x) return stats;

  stats.ols = detail::FitOls(ordered);
  stats.serial = detail::CorrectForSerialCorrelation(ordered, stats.ols);
  stats.sen = detail::FitSenSlope(ordered);
  stats.mk = detail::MannKendall(ordered);
  const auto n = static_cast<double>(ordered.size());
  stats.mkTau = stats.mk.s / (n * (n - 1) / 2);
  stats.hr = detail::HamedRao(ordered, stats.sen.slope, stats.mk);
  return stats;
}

}  // namespace fof2
