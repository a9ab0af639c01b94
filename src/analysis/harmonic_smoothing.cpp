// The harmonic fit of one stretch and the sliding-window smoothing, store by store.
#include "analysis/harmonic_smoothing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "analysis/float_arithmetic.h"
#include "analysis/harmonic_fit_detail.h"

namespace fof2 {

using detail::HarmonicBasis;
using detail::HarmonicCoefficients;
using detail::HarmonicPi;

namespace {

struct HarmonicSums {
  float SEE = 0.0f;
  float SED = 0.0f;
  float SE = 0.0f;
  float SDD = 0.0f;
  float SD = 0.0f;
  float SN = 0.0f;
  float SyE = 0.0f;
  float SyD = 0.0f;
  float Sy = 0.0f;
};

// Every sum stays a 32-bit float after its one extended addition.
void AddSample(HarmonicSums& s, float y, const HarmonicBasis& basis) {
  const float e = basis.E;
  const float d = basis.D;
  s.SEE = StoreChecked(s.SEE + Extended{e} * e);
  s.SED = StoreChecked(s.SED + Extended{e} * d);
  s.SE = StoreChecked(s.SE + Extended{e});
  s.SDD = StoreChecked(s.SDD + Extended{d} * d);
  s.SD = StoreChecked(s.SD + Extended{d});
  s.SN = StoreChecked(Extended{s.SN} + 1);
  s.SyE = StoreChecked(s.SyE + Extended{y} * e);
  s.SyD = StoreChecked(s.SyD + Extended{y} * d);
  s.Sy = StoreChecked(s.Sy + Extended{y});
}

// The fixed elimination of the normal equations: c first, then b and a with the stored values.
HarmonicCoefficients Solve(const HarmonicSums& s) {
  const float p1 = StoreChecked(Extended{s.SEE} * s.SD - Extended{s.SED} * s.SE);
  const float p2 = StoreChecked(Extended{s.SED} * s.SD - Extended{s.SDD} * s.SE);
  const float p3 = StoreChecked(Extended{s.SEE} * s.SN - Extended{s.SE} * s.SE);
  const float p4 = StoreChecked(Extended{s.SED} * s.SN - Extended{s.SD} * s.SE);
  const float p5 = StoreChecked(Extended{s.SyE} * s.SD - Extended{s.SyD} * s.SE);
  const float p6 = StoreChecked(Extended{s.SyE} * s.SN - Extended{s.Sy} * s.SE);
  const float w = StoreChecked(Extended{p1} * p4 - Extended{p3} * p2);
  const float z = StoreChecked(Extended{p5} * p4 - Extended{p6} * p2);
  HarmonicCoefficients k;
  k.c = StoreChecked(Divide(z, w));
  k.b = StoreChecked(Divide(p5 - Extended{k.c} * p1, p2));
  k.a = StoreChecked(Divide((s.Sy - Extended{k.c} * s.SE) - Extended{k.b} * s.SD, s.SN));
  return k;
}

// The curve at one basis point, extended and not rounded.
Extended CurveAt(const HarmonicCoefficients& k, const HarmonicBasis& basis) {
  return (Extended{k.b} * basis.D + k.a) + Extended{k.c} * basis.E;
}

HarmonicBasis BasisAt(int position, int length, int centre, float pi) {
  const Extended offset = static_cast<Extended>(static_cast<long long>(position) - centre);
  const float t = StoreChecked(Divide(offset * pi, StoreFloat(length)));
  if (t == 0.0f) return {};
  // Sine and cosine take the float phase as a double and answer in extended precision.
  const Extended phase = static_cast<Extended>(static_cast<double>(t));
  return {StoreChecked(Divide(std::sin(phase), t)), StoreChecked(Divide(1 - std::cos(phase), t))};
}

// The basis of every position of a stretch: all windows share one length and centre, so it is
// computed once per smoothing (and π_f once per table) instead of once per sample and window.
std::vector<HarmonicBasis> BasisTable(int length, int centre) {
  const float pi = HarmonicPi();
  std::vector<HarmonicBasis> table(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) table[i] = BasisAt(i, length, centre, pi);
  return table;
}

// FitHarmonic with the basis of the stretch given: basis[i] belongs to values[i].
float FitWithBasis(std::span<const float> values, std::span<const HarmonicBasis> basis,
                   HarmonicCoefficients& coefficients, float missing, float threshold) {
  const int count = static_cast<int>(values.size());
  HarmonicSums sums;
  int usable = 0;
  for (int i = 0; i < count; ++i) {
    const float y = values[i];
    if (Equal(y, missing)) continue;
    ++usable;
    AddSample(sums, y, basis[i]);
  }
  const float coverage = StoreChecked(Divide(usable, count));
  if (!GreaterEqual(coverage, threshold)) return coverage;
  coefficients = Solve(sums);
  return coverage;
}

}  // namespace

namespace detail {

float HarmonicPi() { return StoreFloat(4 * std::atan(Extended{1})); }

HarmonicBasis HarmonicBasisAt(int position, int length, int centre) {
  return BasisAt(position, length, centre, HarmonicPi());
}

float FitHarmonic(std::span<const float> values, HarmonicCoefficients& coefficients, int centre,
                  float missing, float threshold) {
  const std::vector<HarmonicBasis> basis = BasisTable(static_cast<int>(values.size()), centre);
  return FitWithBasis(values, basis, coefficients, missing, threshold);
}

}  // namespace detail

void SmoothHarmonic(std::span<float> values, int order, std::span<float> fit,
                    std::span<float> smooth, std::span<float> windows, float missing,
                    float threshold) {
  if (order < 0) throw std::invalid_argument("SmoothHarmonic: negative trend order");
  if (fit.size() != values.size() || smooth.size() != values.size() ||
      windows.size() != values.size() ||
      values.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw std::invalid_argument("SmoothHarmonic: series and outputs of unequal length");
  }
  const int count = static_cast<int>(values.size());
  const int spanCentre = count / 2;

  // One record for the whole span and every window; it starts at zero, so a whole span below the
  // threshold gives the zero curve.
  const std::vector<HarmonicBasis> spanBasis = BasisTable(count, spanCentre);
  HarmonicCoefficients coefficients;
  FitWithBasis(values, spanBasis, coefficients, missing, threshold);
  for (int i = 0; i < count; ++i) fit[i] = StoreChecked(CurveAt(coefficients, spanBasis[i]));
  if (order == 0) {
    std::copy(fit.begin(), fit.end(), smooth.begin());
    return;
  }

  // Usability is decided once, on the input: a residual that happens to equal the marker must
  // still come back as a value.
  const std::vector<float> input(values.begin(), values.end());
  std::vector<bool> usable(count);
  try {
    const int length = count / order;
    const int windowCentre = length / order;
    const std::vector<HarmonicBasis> windowBasis = BasisTable(length, windowCentre);
    for (int i = 0; i < count; ++i) {
      usable[i] = !Equal(values[i], missing);
      if (usable[i]) values[i] = StoreChecked(Extended{values[i]} - fit[i]);
    }
    std::fill(smooth.begin(), smooth.end(), 0.0f);
    std::fill(windows.begin(), windows.end(), 0.0f);

    for (int s = 0; s <= count - length; ++s) {
      const float coverage =
          FitWithBasis(values.subspan(s, length), windowBasis, coefficients, missing, threshold);
      if (!GreaterEqual(coverage, threshold)) continue;
      for (int j = 0; j < length; ++j) {
        const Extended w = CurveAt(coefficients, windowBasis[j]);
        smooth[s + j] = StoreChecked(smooth[s + j] + w);
        windows[s + j] = StoreChecked(Extended{windows[s + j]} + 1);
      }
    }

    for (int i = 0; i < count; ++i) {
      smooth[i] =
          Equal(windows[i], 0.0f) ? missing : StoreChecked(Divide(smooth[i], windows[i]) + fit[i]);
      if (usable[i]) values[i] = StoreChecked(Extended{fit[i]} + values[i]);
    }
  } catch (...) {
    // Nothing of the caller's series is lost to a failed smoothing.
    std::copy(input.begin(), input.end(), values.begin());
    throw;
  }
}

}  // namespace fof2
