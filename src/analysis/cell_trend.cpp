// One cell: regression, residual trend, joint trend, detection time.
#include "analysis/cell_trend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text/messages.h"

namespace fof2 {

int MinimumPoints(RegressionModel model) { return Describe(model).coefficients + 3; }

double detail::YearsToDetect(std::span<const TrendPoint> series, const TrendStatistics& trend) {
  const double slope = trend.ols.slope;
  const double r1 = trend.serial.r1;
  if (!IsAvailable(slope) || slope == 0 || !IsAvailable(r1) || !(r1 < 1)) return NotAvailable;
  long double squares = 0;
  for (const TrendPoint& p : series) {
    const long double e = p.y - (trend.ols.intercept + slope * p.x);
    squares += e * e;
  }
  const long double sigma = std::sqrt(squares / static_cast<long double>(series.size() - 2));
  const long double phi = std::max(r1, 0.0);
  const long double base =
      3.3L * std::sqrt(12.0L) * sigma / std::fabs(slope) * std::sqrt((1 + phi) / (1 - phi));
  return static_cast<double>(std::pow(base, 2.0L / 3));
}

CellTrend AnalyseCell(RegressionModel model, std::span<const RegressionPoint> points) {
  CellTrend cell;
  cell.n = static_cast<int>(points.size());
  const int needed = MinimumPoints(model);
  if (cell.n < needed) {
    cell.error = TrFormat("{1} years where the {3} model needs at least {2}",
                          {std::to_string(cell.n), std::to_string(needed), Describe(model).name});
    return cell;
  }
  std::vector<RegressionPoint> ordered(points.begin(), points.end());
  std::stable_sort(
      ordered.begin(), ordered.end(),
      [](const RegressionPoint& a, const RegressionPoint& b) { return a.year < b.year; });
  cell.fit = FitSolarRegression(model, ordered);
  if (!cell.fit.fitted) {
    cell.error = std::string(
        Tr("the regression cannot be fitted: the index (or Ap) takes one value only, or its "
           "columns are dependent"));
    cell.fit = {};
    return cell;
  }
  cell.firstYear = static_cast<int>(ordered.front().year);
  cell.lastYear = static_cast<int>(ordered.back().year);
  long double sum = 0;
  for (const RegressionPoint& p : ordered) sum += p.fof2;
  cell.meanFof2 = static_cast<double>(sum / static_cast<long double>(ordered.size()));

  std::vector<TrendPoint> series;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    series.push_back({ordered[i].year, cell.fit.residualsKhz[i]});
  }
  cell.trend = ComputeTrendStatistics(series);
  if (IsAvailable(cell.trend.ols.slope) && cell.meanFof2 != 0) {
    cell.slopePercent = cell.trend.ols.slope / (10 * cell.meanFof2);
  }
  cell.joint = FitJointTrend(model, ordered);
  cell.yearsToDetect = detail::YearsToDetect(series, cell.trend);
  return cell;
}

}  // namespace fof2
