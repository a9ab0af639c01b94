// The least-squares line from 32-bit running sums and its fit quality, store by store.
#include "analysis/line_fit.h"

namespace fof2 {

namespace {

struct LineSums {
  float Sx = 0.0f;
  float Sxx = 0.0f;
  float Sy = 0.0f;
  float Sxy = 0.0f;
  float N = 0.0f;
};

// Each sum stays a 32-bit float: the line is defined on these rounded sums, and a NaN pair is an
// invalid operation as soon as it enters them.
LineSums SumPairs(std::span<const FitPair> pairs) {
  LineSums s;
  for (const auto& [x, y] : pairs) {
    s.Sx = StoreChecked(s.Sx + x);
    s.Sxx = StoreChecked(s.Sxx + x * x);
    s.Sy = StoreChecked(s.Sy + y);
    s.Sxy = StoreChecked(s.Sxy + x * y);
    s.N = StoreChecked(Extended{s.N} + 1);
  }
  return s;
}

// R2 from the residuals of the stored line and Corr from the centred sums.
void MeasureQuality(std::span<const FitPair> pairs, const LineSums& s, LineFit& fit) {
  const float meanY = StoreChecked(Divide(s.Sy, s.N));
  const float meanX = StoreChecked(Divide(s.Sx, s.N));
  float ssRes = 0.0f;
  float ssTot = 0.0f;
  float sXX = 0.0f;
  float sXY = 0.0f;
  for (const auto& [x, y] : pairs) {
    const float r = StoreChecked((y - Extended{fit.A} * x) - fit.B);
    ssRes = StoreChecked(ssRes + Extended{r} * r);
    const float dy = StoreChecked(y - meanY);
    ssTot = StoreChecked(ssTot + Extended{dy} * dy);
    const float dx = StoreChecked(x - meanX);
    sXX = StoreChecked(sXX + Extended{dx} * dx);
    sXY = StoreChecked(sXY + Extended{dy} * dx);
  }
  fit.R2 = StoreChecked(1 - Divide(ssRes, ssTot));
  // The product goes through a double before the extended root.
  const double product = StoreDouble(Extended{sXX} * ssTot);
  fit.Corr = StoreChecked(Divide(sXY, SquareRoot(product)));
}

}  // namespace

LineFit FitLine(std::span<const FitPair> pairs, bool withQuality) {
  const LineSums s = SumPairs(pairs);
  LineFit fit;
  fit.A = StoreChecked(Divide(Extended{s.N} * s.Sxy - Extended{s.Sx} * s.Sy,
                              Extended{s.N} * s.Sxx - Extended{s.Sx} * s.Sx));
  fit.B = StoreChecked(Divide(s.Sy - Extended{fit.A} * s.Sx, s.N));
  if (withQuality) MeasureQuality(pairs, s, fit);
  return fit;
}

}  // namespace fof2
