// The solar (and geomagnetic) regressions of foF2 on a proxy P fitted across years, with the
// trend fitted inside the regression beside them. docs/trend-map.md gives the definitions.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/trend_statistics.h"

namespace fof2 {

enum class RegressionModel {
  Linear,     // foF2 = a + b·P
  Quadratic,  // foF2 = a + b·P + c·P²
  Ap,         // foF2 = a + b·P + d·Ap
};

struct RegressionModelInfo {
  RegressionModel model;
  std::string_view name;  // on the command line and in the CSV
  int coefficients;       // k, the intercept counted
};

// Every model, in the order of the output.
std::span<const RegressionModelInfo> RegressionModels();
const RegressionModelInfo& Describe(RegressionModel model);
std::optional<RegressionModel> RegressionModelNamed(std::string_view name);

// One year of a cell: foF2 in MHz, the proxy and (for the Ap model) Ap.
struct RegressionPoint {
  double year;
  double fof2;
  double proxy;
  double ap = NotAvailable;
};

struct SolarFit {
  bool fitted = false;  // false when the columns are dependent (a proxy of one value)
  double a = NotAvailable;
  double b = NotAvailable;
  double c = NotAvailable;           // the quadratic model's only
  double d = NotAvailable;           // the Ap model's only
  double r2 = NotAvailable;          // 1 − SS_res/SS_tot; not available when foF2 never changes
  std::vector<double> residualsKhz;  // (observed − fitted) × 1000, in the points' order
};

// Least squares on centred columns (P − P̄, (P − P̄)² less its mean, Ap − Āp) by QR; a, b, c, d
// are then turned back to the model's own form.
SolarFit FitSolarRegression(RegressionModel model, std::span<const RegressionPoint> points);

// The model with e·year beside its terms: slope = e × 1000 in kHz per year, its ordinary
// least-squares standard error and the two-sided Student p with n − k degrees of freedom, k the
// coefficients with e among them. Not available when the columns are dependent or n ≤ k.
struct JointTrend {
  double slope = NotAvailable;
  double se = NotAvailable;
  double p = NotAvailable;
};
JointTrend FitJointTrend(RegressionModel model, std::span<const RegressionPoint> points);

}  // namespace fof2
