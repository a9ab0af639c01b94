// The regressions on centred columns; coefficients back in the model's form in long double.
#include "analysis/solar_regression.h"

#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "analysis/least_squares.h"

namespace fof2 {

namespace {

using Extended = long double;

constexpr RegressionModelInfo Models[] = {
    {RegressionModel::Linear, "linear", 2},
    {RegressionModel::Quadratic, "quadratic", 3},
    {RegressionModel::Ap, "ap", 3},
};

template <typename Value>
Extended MeanOf(std::span<const RegressionPoint> points, Value value) {
  Extended sum = 0;
  for (const RegressionPoint& p : points) sum += value(p);
  return sum / static_cast<Extended>(points.size());
}

// The centred design of a model and its centred foF2, with the means they were centred on.
struct CentredDesign {
  DesignColumns columns;
  std::vector<double> fof2;
  Extended meanFof2 = 0;
  Extended meanProxy = 0;
  Extended meanSquare = 0;  // of (P − P̄)²
  Extended meanAp = 0;
};

CentredDesign Centre(RegressionModel model, std::span<const RegressionPoint> points,
                     bool withYear) {
  CentredDesign design;
  design.meanFof2 = MeanOf(points, [](const RegressionPoint& p) { return Extended{p.fof2}; });
  design.meanProxy = MeanOf(points, [](const RegressionPoint& p) { return Extended{p.proxy}; });
  const Extended meanProxy = design.meanProxy;
  const auto centredProxy = [meanProxy](const RegressionPoint& p) { return p.proxy - meanProxy; };
  std::vector<double> proxy;
  for (const RegressionPoint& p : points) {
    proxy.push_back(static_cast<double>(centredProxy(p)));
    design.fof2.push_back(static_cast<double>(p.fof2 - design.meanFof2));
  }
  design.columns.push_back(std::move(proxy));
  if (model == RegressionModel::Quadratic) {
    design.meanSquare = MeanOf(points, [&](const RegressionPoint& p) {
      const Extended u = centredProxy(p);
      return u * u;
    });
    std::vector<double> square;
    for (const RegressionPoint& p : points) {
      const Extended u = centredProxy(p);
      square.push_back(static_cast<double>(u * u - design.meanSquare));
    }
    design.columns.push_back(std::move(square));
  }
  if (model == RegressionModel::Ap) {
    design.meanAp = MeanOf(points, [](const RegressionPoint& p) { return Extended{p.ap}; });
    std::vector<double> ap;
    for (const RegressionPoint& p : points) ap.push_back(static_cast<double>(p.ap - design.meanAp));
    design.columns.push_back(std::move(ap));
  }
  if (withYear) {
    const Extended meanYear =
        MeanOf(points, [](const RegressionPoint& p) { return Extended{p.year}; });
    std::vector<double> year;
    for (const RegressionPoint& p : points) year.push_back(static_cast<double>(p.year - meanYear));
    design.columns.push_back(std::move(year));
  }
  return design;
}

}  // namespace

std::span<const RegressionModelInfo> RegressionModels() { return Models; }

const RegressionModelInfo& Describe(RegressionModel model) {
  for (const RegressionModelInfo& info : Models) {
    if (info.model == model) return info;
  }
  return Models[0];
}

std::optional<RegressionModel> RegressionModelNamed(std::string_view name) {
  for (const RegressionModelInfo& info : Models) {
    if (info.name == name) return info.model;
  }
  return std::nullopt;
}

SolarFit FitSolarRegression(RegressionModel model, std::span<const RegressionPoint> points) {
  SolarFit fit;
  const CentredDesign design = Centre(model, points, false);
  const LeastSquaresSolution solution = SolveLeastSquares(design.columns, design.fof2);
  if (!solution.fullRank) return fit;
  fit.fitted = true;
  const Extended b = solution.coefficients[0];
  Extended a = design.meanFof2 - b * design.meanProxy;
  Extended linear = b;
  if (model == RegressionModel::Quadratic) {
    const Extended c = solution.coefficients[1];
    linear = b - 2 * c * design.meanProxy;
    a += c * (design.meanProxy * design.meanProxy - design.meanSquare);
    fit.c = static_cast<double>(c);
  }
  if (model == RegressionModel::Ap) {
    const Extended d = solution.coefficients[1];
    a -= d * design.meanAp;
    fit.d = static_cast<double>(d);
  }
  fit.a = static_cast<double>(a);
  fit.b = static_cast<double>(linear);
  Extended total = 0;
  for (const double y : design.fof2) total += Extended{y} * y;
  if (total > 0) fit.r2 = static_cast<double>(1 - solution.residualSquares / total);
  for (const double e : solution.residuals) {
    fit.residualsKhz.push_back(static_cast<double>(Extended{e} * 1000));
  }
  return fit;
}

JointTrend FitJointTrend(RegressionModel model, std::span<const RegressionPoint> points) {
  JointTrend joint;
  const int k = Describe(model).coefficients + 1;
  if (static_cast<int>(points.size()) <= k) return joint;
  const CentredDesign design = Centre(model, points, true);
  const LeastSquaresSolution solution = SolveLeastSquares(design.columns, design.fof2);
  if (!solution.fullRank) return joint;
  const double df = static_cast<double>(points.size()) - k;
  const Extended e = solution.coefficients.back();
  const Extended variance = Extended{solution.residualSquares} / df;
  const Extended se = std::sqrt(variance * solution.varianceFactors.back());
  joint.slope = static_cast<double>(e * 1000);
  joint.se = static_cast<double>(se * 1000);
  // A perfect fit: a nonzero slope is certain, a zero one undefined (as the residual trend's).
  if (se > 0) {
    const double t = static_cast<double>(e / se);
    joint.p =
        2 * boost::math::cdf(boost::math::complement(boost::math::students_t(df), std::fabs(t)));
  } else if (e != 0) {
    joint.p = 0;
  }
  return joint;
}

}  // namespace fof2
