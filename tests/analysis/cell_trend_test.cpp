// One cell's analysis: the regression's coefficients in the model's own form, the joint trend
// against its two-regression (Frisch–Waugh) form, the residual trend by the statistics' own code,
// the detection time by hand, and the cells that give an error.
#include "analysis/cell_trend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace fof2 {
namespace {

// A deterministic wobble in [−0.5, 0.5] that is no polynomial of anything here.
double Wobble(int i) { return std::sin(1.7 * i * i + 0.3 * i) / 2; }

std::vector<RegressionPoint> Study(int years, double trendMhz, double noise) {
  std::vector<RegressionPoint> points;
  for (int i = 0; i < years; ++i) {
    const double year = 1960 + i;
    const double proxy = 140 + 70 * std::sin(2 * M_PI * i / 10.9) + 9 * Wobble(i + 50);
    const double ap = 12 + 6 * std::cos(2 * M_PI * i / 10.9 + 1) + 2 * Wobble(i + 99);
    const double fof2 =
        2.5 + 0.035 * proxy + 0.02 * ap + trendMhz * (year - 1990) + noise * Wobble(i);
    points.push_back({year, fof2, proxy, ap});
  }
  return points;
}

// Simple least squares of y on [1, x]: the residuals.
std::vector<double> Detrended(const std::vector<double>& x, const std::vector<double>& y) {
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < x.size(); ++i) mx += x[i], my += y[i];
  mx /= x.size(), my /= y.size();
  double sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i)
    sxx += (x[i] - mx) * (x[i] - mx), sxy += (x[i] - mx) * (y[i] - my);
  std::vector<double> r;
  for (std::size_t i = 0; i < x.size(); ++i) r.push_back(y[i] - my - sxy / sxx * (x[i] - mx));
  return r;
}

TEST(CellTrend, ExactModelsGiveTheirCoefficientsInTheirOwnForm) {
  // Noiseless points of each model: a, b, c, d come back; the others stay not available.
  std::vector<RegressionPoint> points;
  for (int i = 0; i < 12; ++i) {
    const double p = 70 + 13.0 * i + Wobble(i) * 20;
    const double ap = 5 + (i * 7) % 11;
    points.push_back({1990.0 + i, 0, p, ap});
  }
  struct Case {
    RegressionModel model;
    double a, b, c, d;
  };
  for (const Case& k : {Case{RegressionModel::Linear, 3.1, 0.04, NotAvailable, NotAvailable},
                        Case{RegressionModel::Quadratic, 1.7, 0.07, -1.2e-4, NotAvailable},
                        Case{RegressionModel::Ap, 2.9, 0.05, NotAvailable, -0.03}}) {
    for (RegressionPoint& p : points) {
      p.fof2 = k.a + k.b * p.proxy + (IsAvailable(k.c) ? k.c * p.proxy * p.proxy : 0) +
               (IsAvailable(k.d) ? k.d * p.ap : 0);
    }
    const SolarFit fit = FitSolarRegression(k.model, points);
    const char* name = Describe(k.model).name.data();
    ASSERT_TRUE(fit.fitted) << name;
    EXPECT_NEAR(k.a, fit.a, 1e-12) << name;
    EXPECT_NEAR(k.b, fit.b, 1e-13) << name;
    EXPECT_EQ(IsAvailable(k.c), IsAvailable(fit.c)) << name;
    EXPECT_EQ(IsAvailable(k.d), IsAvailable(fit.d)) << name;
    if (IsAvailable(k.c)) {
      EXPECT_NEAR(k.c, fit.c, 1e-16) << name;
    }
    if (IsAvailable(k.d)) {
      EXPECT_NEAR(k.d, fit.d, 1e-14) << name;
    }
    EXPECT_NEAR(1.0, fit.r2, 1e-14) << name;
    for (const double e : fit.residualsKhz) EXPECT_NEAR(0.0, e, 1e-9) << name;
  }
}

TEST(CellTrend, TheJointSlopeIsTheTrendOfWhatTheProxyDoesNotExplainInYearAndFoF2) {
  // Frisch–Waugh: e is the slope of fof2's residual on P against the year's residual on P, its
  // variance σ²/Σ(year residual²) with σ² = SS_res/(n − 3).
  const std::vector<RegressionPoint> points = Study(30, -0.004, 0.3);
  std::vector<double> proxy, year, fof2;
  for (const RegressionPoint& p : points) {
    proxy.push_back(p.proxy), year.push_back(p.year), fof2.push_back(p.fof2);
  }
  const std::vector<double> ry = Detrended(proxy, year);
  const std::vector<double> rf = Detrended(proxy, fof2);
  double syy = 0, syf = 0;
  for (std::size_t i = 0; i < ry.size(); ++i) syy += ry[i] * ry[i], syf += ry[i] * rf[i];
  const double e = syf / syy;
  double sse = 0;
  for (std::size_t i = 0; i < ry.size(); ++i) sse += (rf[i] - e * ry[i]) * (rf[i] - e * ry[i]);
  const double se = std::sqrt(sse / (30 - 3) / syy);

  const JointTrend joint = FitJointTrend(RegressionModel::Linear, points);
  EXPECT_NEAR(e * 1000, joint.slope, 1e-9);
  EXPECT_NEAR(se * 1000, joint.se, 1e-9);
  // t = −2.05 with 27 degrees of freedom has p near 0.05; the Student p, not the normal's.
  const double t = e / se;
  ASSERT_GT(std::fabs(t), 1);
  EXPECT_GT(joint.p, std::erfc(std::fabs(t) / std::sqrt(2.0)));
  EXPECT_LT(joint.p, 0.2);
}

TEST(CellTrend, TheResidualTrendIsTheStatisticsOfTheResidualsInYearOrder) {
  std::vector<RegressionPoint> points = Study(25, 0.006, 0.4);
  std::swap(points[3], points[17]);  // any order in, year order out
  const CellTrend cell = AnalyseCell(RegressionModel::Ap, points);
  ASSERT_EQ("", cell.error);
  EXPECT_EQ(25, cell.n);
  EXPECT_EQ(1960, cell.firstYear);
  EXPECT_EQ(1984, cell.lastYear);
  const SolarFit fit = FitSolarRegression(RegressionModel::Ap, Study(25, 0.006, 0.4));
  std::vector<TrendPoint> series;
  double mean = 0;
  for (int i = 0; i < 25; ++i) {
    series.push_back({1960.0 + i, fit.residualsKhz[i]});
    mean += Study(25, 0.006, 0.4)[i].fof2 / 25;
  }
  const TrendStatistics expected = ComputeTrendStatistics(series);
  EXPECT_EQ(expected.ols.slope, cell.trend.ols.slope);
  EXPECT_EQ(expected.hr.p, cell.trend.hr.p);
  EXPECT_EQ(expected.sen.ciHigh, cell.trend.sen.ciHigh);
  EXPECT_NEAR(mean, cell.meanFof2, 1e-14);
  EXPECT_NEAR(expected.ols.slope / (10 * mean), cell.slopePercent, 1e-15);
  EXPECT_TRUE(IsAvailable(cell.joint.se));
  EXPECT_TRUE(IsAvailable(cell.yearsToDetect));
}

TEST(CellTrend, YearsToDetectFollowsWeatherhead) {
  // Residuals 8, 0, 0, −8 about the line: σ = √(128/2) = 8. With |slope| = 3.3·√12, the bracket
  // is 8·√((1+φ)/(1−φ)): 8^(2/3) = 4 for φ = 0 (and a negative r1), 16^(2/3) for r1 = 0.6.
  const double slope = -3.3 * std::sqrt(12.0);
  std::vector<TrendPoint> series;
  const double e[] = {8, 0, 0, -8};
  for (int i = 0; i < 4; ++i) series.push_back({2000.0 + i, 5 + slope * (2000 + i) + e[i]});
  TrendStatistics trend;
  trend.ols.slope = slope;
  trend.ols.intercept = 5;
  for (const auto& [r1, years] : {std::pair{0.0, 4.0}, {-0.3, 4.0}, {0.6, std::cbrt(256.0)}}) {
    trend.serial.r1 = r1;
    EXPECT_NEAR(years, detail::YearsToDetect(series, trend), 1e-12) << r1;
  }
  trend.ols.slope = 0;
  EXPECT_FALSE(IsAvailable(detail::YearsToDetect(series, trend)));
}

TEST(CellTrend, ACellTooShortOrWithAConstantProxyGivesItsErrorAndN) {
  const std::vector<RegressionPoint> points = Study(5, 0.0, 0.3);
  EXPECT_EQ("", AnalyseCell(RegressionModel::Linear, points).error);
  for (const RegressionModel model : {RegressionModel::Quadratic, RegressionModel::Ap}) {
    const CellTrend cell = AnalyseCell(model, points);
    EXPECT_EQ(5, cell.n);
    EXPECT_EQ(
        std::string("5 years where the ") + Describe(model).name.data() + " model needs at least 6",
        cell.error);
    EXPECT_FALSE(IsAvailable(cell.fit.r2));
    EXPECT_FALSE(IsAvailable(cell.trend.ols.slope));
    EXPECT_FALSE(IsAvailable(cell.joint.slope));
  }
  std::vector<RegressionPoint> flat = Study(10, 0.0, 0.3);
  for (RegressionPoint& p : flat) p.proxy = 120;
  const CellTrend cell = AnalyseCell(RegressionModel::Linear, flat);
  EXPECT_NE(std::string::npos, cell.error.find("one value only")) << cell.error;
  EXPECT_EQ(10, cell.n);
  EXPECT_FALSE(IsAvailable(cell.meanFof2));
}

}  // namespace
}  // namespace fof2
