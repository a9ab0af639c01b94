// The steps the harmonic smoothing is built from, for their own tests: the basis of a stretch
// and the fit of the three-term curve to it. Not for other callers: SmoothHarmonic is the API.
#pragma once

#include <span>

namespace fof2::detail {

// a: constant term, b: weight of D(t) = (1 − cos t)/t, c: weight of E(t) = sin t / t.
struct HarmonicCoefficients {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
};

// The basis at one position of a stretch: E = sin t / t and D = (1 − cos t)/t, E = 1 and D = 0
// where t = 0.
struct HarmonicBasis {
  float E = 1.0f;
  float D = 0.0f;
};

// π_f = f32(4·atan 1), the float nearest π (slightly above it).
float HarmonicPi();

// The basis at `position` of a stretch of `length` samples whose phase is 0 at `centre`: the phase
// t = f32((position − centre)·π_f / f32(length)). length must be at least 1.
HarmonicBasis HarmonicBasisAt(int position, int length, int centre);

// Fits the curve to the usable samples of one stretch (samples equal to `missing` are gaps), with
// the phase 0 at index `centre`. Returns the coverage, usable / count, and writes `coefficients`
// only when the coverage reaches `threshold`. Throws FloatError as the arithmetic meets one (an
// empty stretch, a NaN sample, marker or threshold, singular normal equations).
float FitHarmonic(std::span<const float> values, HarmonicCoefficients& coefficients, int centre,
                  float missing, float threshold);

}  // namespace fof2::detail
