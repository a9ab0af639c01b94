// The whole analysis of one series of years: the solar regression, the trend of what it leaves
// (the statistics of the month trend's deviations, by the same code), the trend fitted inside
// the regression, and the record length a trend of that size needs to be detected.
#pragma once

#include <span>
#include <string>

#include "analysis/solar_regression.h"
#include "analysis/trend_statistics.h"

namespace fof2 {

struct CellTrend {
  // With an error (too few points, a proxy of one value) only n and the error are filled.
  std::string error;
  int n = 0;
  int firstYear = 0;
  int lastYear = 0;
  double meanFof2 = NotAvailable;      // MHz
  SolarFit fit;                        // its residualsKhz in year order
  TrendStatistics trend;               // of (year, residual in kHz)
  double slopePercent = NotAvailable;  // trend.ols.slope / (10 × meanFof2), % per year
  JointTrend joint;
  double yearsToDetect = NotAvailable;
};

// The fewest points a model's cell is analysed on: its coefficients and three.
int MinimumPoints(RegressionModel model);

// The points in any order, one per year; they are taken in year order.
CellTrend AnalyseCell(RegressionModel model, std::span<const RegressionPoint> points);

namespace detail {

// Weatherhead et al. (1998), one point a year: (3.3·√12·σ/|slope|·√((1+φ)/(1−φ)))^(2/3), σ the
// standard deviation (denominator n − 2) of the residual trend's least-squares residuals, φ = r1,
// 0 for a negative r1. Not available for a zero slope, or without r1.
double YearsToDetect(std::span<const TrendPoint> series, const TrendStatistics& trend);

}  // namespace detail

}  // namespace fof2
