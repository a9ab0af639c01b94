// Householder QR with the reflections applied to the observations as they are built.
#include "analysis/least_squares.h"

#include <cmath>

namespace fof2 {

namespace {

using Extended = long double;

}  // namespace

LeastSquaresSolution SolveLeastSquares(const DesignColumns& columns, std::span<const double> y) {
  LeastSquaresSolution solution;
  const std::size_t p = columns.size();
  const std::size_t n = y.size();
  if (p > n) return solution;
  // a[j] is column j, overwritten by R above the diagonal and the reflections below it.
  std::vector<std::vector<Extended>> a(p, std::vector<Extended>(n));
  std::vector<Extended> lengths(p);
  for (std::size_t j = 0; j < p; ++j) {
    Extended squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
      a[j][i] = columns[j][i];
      squares += a[j][i] * a[j][i];
    }
    lengths[j] = std::sqrt(squares);
  }
  std::vector<Extended> qty(y.begin(), y.end());
  std::vector<Extended> diagonal(p);

  for (std::size_t k = 0; k < p; ++k) {
    std::vector<Extended>& v = a[k];
    Extended norm = 0;
    for (std::size_t i = k; i < n; ++i) norm += v[i] * v[i];
    norm = std::sqrt(norm);
    if (!(lengths[k] > 0) || !(norm > RankTolerance * lengths[k])) return solution;
    // The reflection sends v[k…] to −sign(v_k)·norm·e_k, avoiding cancellation in v_k + …
    const Extended alpha = v[k] > 0 ? -norm : norm;
    v[k] -= alpha;
    Extended vv = 0;
    for (std::size_t i = k; i < n; ++i) vv += v[i] * v[i];
    const auto reflect = [&](std::vector<Extended>& w) {
      Extended dot = 0;
      for (std::size_t i = k; i < n; ++i) dot += v[i] * w[i];
      const Extended scale = 2 * dot / vv;
      for (std::size_t i = k; i < n; ++i) w[i] -= scale * v[i];
    };
    for (std::size_t j = k + 1; j < p; ++j) reflect(a[j]);
    reflect(qty);
    diagonal[k] = alpha;
  }

  // R c = (Qᵀy)[0…p), R's row i being diagonal[i] and a[j][i] for j > i.
  std::vector<Extended> c(p);
  for (std::size_t i = p; i-- > 0;) {
    Extended sum = qty[i];
    for (std::size_t j = i + 1; j < p; ++j) sum -= a[j][i] * c[j];
    c[i] = sum / diagonal[i];
  }
  // R⁻¹ column by column; (XᵀX)⁻¹ = R⁻¹R⁻ᵀ, whose diagonal is the squared rows of R⁻¹.
  std::vector<std::vector<Extended>> inverse(p, std::vector<Extended>(p, 0));
  for (std::size_t col = 0; col < p; ++col) {
    for (std::size_t i = col + 1; i-- > 0;) {
      Extended sum = i == col ? 1 : 0;
      for (std::size_t j = i + 1; j <= col; ++j) sum -= a[j][i] * inverse[j][col];
      inverse[i][col] = sum / diagonal[i];
    }
  }

  solution.fullRank = true;
  for (std::size_t j = 0; j < p; ++j) solution.coefficients.push_back(static_cast<double>(c[j]));
  // The residuals from the data, not from Qᵀy: no error of the reflections enters them.
  Extended squares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Extended fitted = 0;
    for (std::size_t j = 0; j < p; ++j) fitted += Extended{columns[j][i]} * c[j];
    const Extended e = Extended{y[i]} - fitted;
    solution.residuals.push_back(static_cast<double>(e));
    squares += e * e;
  }
  solution.residualSquares = static_cast<double>(squares);
  for (std::size_t i = 0; i < p; ++i) {
    Extended sum = 0;
    for (std::size_t j = i; j < p; ++j) sum += inverse[i][j] * inverse[i][j];
    solution.varianceFactors.push_back(static_cast<double>(sum));
  }
  return solution;
}

}  // namespace fof2
