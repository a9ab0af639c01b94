// The QR least squares on designs whose answers are known: exact polynomials, a near-singular
// quadratic in a Mg II-like proxy, dependent columns, and the variance factors of one column.
#include "analysis/least_squares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace fof2 {
namespace {

std::vector<double> Centred(std::vector<double> v) {
  double mean = 0;
  for (const double x : v) mean += x;
  mean /= static_cast<double>(v.size());
  for (double& x : v) x -= mean;
  return v;
}

TEST(LeastSquares, OneColumnGivesTheSlopeAndOneOverSxx) {
  // x = −1.5 … 1.5, y = 2x + (0.5, −0.5, −0.5, 0.5): the wobble is orthogonal to x.
  const std::vector<double> x = {-1.5, -0.5, 0.5, 1.5};
  const std::vector<double> y = {-2.5, -1.5, 0.5, 3.5};
  const LeastSquaresSolution s = SolveLeastSquares({x}, y);
  ASSERT_TRUE(s.fullRank);
  EXPECT_NEAR(2.0, s.coefficients[0], 1e-15);
  EXPECT_NEAR(1.0, s.residualSquares, 1e-15);
  EXPECT_NEAR(1 / 5.0, s.varianceFactors[0], 1e-16);  // Sxx = 5
  const double expected[] = {0.5, -0.5, -0.5, 0.5};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], s.residuals[i], 1e-15) << i;
}

TEST(LeastSquares, ANearlySingularQuadraticInMgIIIsRecovered) {
  // P from 0.150 to 0.170: P and P² are nearly the same column (condition near 10⁹ uncentred).
  std::vector<double> p;
  std::vector<double> p2;
  std::vector<double> y;
  for (int i = 0; i <= 40; ++i) {
    const double v = 0.150 + 0.0005 * i;
    p.push_back(v);
    p2.push_back(v * v);
    y.push_back(3 + 40 * v - 90 * v * v);
  }
  // Uncentred with an intercept column: the normal equations would square the condition past
  // what even long double holds; the reflections keep it.
  const LeastSquaresSolution s = SolveLeastSquares({std::vector<double>(p.size(), 1.0), p, p2}, y);
  ASSERT_TRUE(s.fullRank);
  EXPECT_NEAR(3.0, s.coefficients[0], 3 * 1e-6);
  EXPECT_NEAR(40.0, s.coefficients[1], 40 * 1e-6);
  EXPECT_NEAR(-90.0, s.coefficients[2], 90 * 1e-6);
  const LeastSquaresSolution c = SolveLeastSquares({Centred(p), Centred(p2)}, Centred(y));
  ASSERT_TRUE(c.fullRank);
  EXPECT_NEAR(40.0, c.coefficients[0], 40 * 1e-8);
  EXPECT_NEAR(-90.0, c.coefficients[1], 90 * 1e-8);
  EXPECT_LT(c.residualSquares, 1e-26);
}

TEST(LeastSquares, DependentColumnsAreRefused) {
  const std::vector<double> x = {-1, 0, 1};
  const std::vector<double> y = {1, 2, 4};
  EXPECT_FALSE(SolveLeastSquares({{0, 0, 0}}, y).fullRank);
  EXPECT_FALSE(SolveLeastSquares({x, {-2, 0, 2}}, y).fullRank);
  EXPECT_FALSE(SolveLeastSquares({x, x, x, x}, y).fullRank);  // more columns than rows
  EXPECT_TRUE(SolveLeastSquares({x, {1, -2, 1}}, y).fullRank);
}

TEST(LeastSquares, TwoColumnsAgreeWithTheirClosedForm) {
  // For two columns, (XᵀX)⁻¹ = [[S22, −S12], [−S12, S11]] / (S11·S22 − S12²).
  const std::vector<double> u = Centred({1, 2, 4, 7, 11, 16});
  const std::vector<double> v = Centred({3, 1, 4, 1, 5, 9});
  const std::vector<double> y = Centred({2, 7, 1, 8, 2, 8});
  double s11 = 0, s12 = 0, s22 = 0, s1y = 0, s2y = 0;
  for (std::size_t i = 0; i < u.size(); ++i) {
    s11 += u[i] * u[i];
    s12 += u[i] * v[i];
    s22 += v[i] * v[i];
    s1y += u[i] * y[i];
    s2y += v[i] * y[i];
  }
  const double det = s11 * s22 - s12 * s12;
  const LeastSquaresSolution s = SolveLeastSquares({u, v}, y);
  ASSERT_TRUE(s.fullRank);
  EXPECT_NEAR((s22 * s1y - s12 * s2y) / det, s.coefficients[0], 1e-12);
  EXPECT_NEAR((s11 * s2y - s12 * s1y) / det, s.coefficients[1], 1e-12);
  EXPECT_NEAR(s22 / det, s.varianceFactors[0], 1e-14);
  EXPECT_NEAR(s11 / det, s.varianceFactors[1], 1e-14);
}

}  // namespace
}  // namespace fof2
