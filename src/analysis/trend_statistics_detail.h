// The parts the trend statistics are built from, for their own tests; ComputeTrendStatistics
// is the API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/trend_statistics.h"

namespace fof2::detail {

// The parts, on points already in ascending x. Each needs at least three points and two
// distinct x (ComputeTrendStatistics checks that).
OlsTrend FitOls(std::span<const TrendPoint> points);
SerialCorrelation CorrectForSerialCorrelation(std::span<const TrendPoint> points,
                                              const OlsTrend& ols);
SenSlope FitSenSlope(std::span<const TrendPoint> points);
KendallTest MannKendall(std::span<const TrendPoint> points);
KendallTest HamedRao(std::span<const TrendPoint> points, double senSlope, const KendallTest& mk);

// The 0-based places in the N ascending pairwise slopes of Sen's 95 % bounds, for the variance
// σ² ≥ 0 of the slope ranks: max(round((N + zσ)/2) − 1, 0) and min(round((N − zσ)/2), N − 1),
// z = Φ⁻¹(0.025), rounding half to even. N ≥ 1.
struct SlopeRanks {
  std::size_t lower;
  std::size_t upper;
};
SlopeRanks SenIntervalRanks(std::size_t slopeCount, double sigmaSquared);

// Σ t(t−1)(2t+5) over the groups of t equal values (a group of one adds nothing).
std::int64_t TieCorrection(std::vector<double> values);

// 1-based ranks, ties given the average of the ranks they span.
std::vector<double> AverageRanks(std::span<const double> values);

}  // namespace fof2::detail
