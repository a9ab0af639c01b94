// Linear least squares by Householder QR, for the small designs of the solar regressions: the
// normal equations square the condition number (near 10⁹ for a quadratic in Mg II), QR does not.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace fof2 {

// The columns of a design, each of the same length as the observations; no intercept column:
// the caller centres the columns and the observations and fits the intercept from the means.
using DesignColumns = std::vector<std::vector<double>>;

struct LeastSquaresSolution {
  // False when a column is (numerically) a combination of the ones before it, a zero column
  // among them; nothing else is then filled.
  bool fullRank = false;
  std::vector<double> coefficients;  // one per column
  std::vector<double> residuals;     // y − X·coefficients, one per observation
  double residualSquares = 0;        // Σ residual²
  // The diagonal of (XᵀX)⁻¹: the coefficients' variances per unit residual variance.
  std::vector<double> varianceFactors;
};

// Minimises ‖y − X·c‖ over c. The work is in long double. A column counts as dependent when the
// part of it that the earlier columns do not explain is below RankTolerance of its length.
LeastSquaresSolution SolveLeastSquares(const DesignColumns& columns, std::span<const double> y);

inline constexpr double RankTolerance = 1e-11;

}  // namespace fof2
