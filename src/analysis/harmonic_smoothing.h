// Harmonic trend smoothing of an evenly spaced series with gaps: the three-term curve
// y = a + b·D(t) + c·E(t), fitted to the whole span and averaged over sliding windows.
#pragma once

#include <span>

namespace fof2 {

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

// The trend orders a user chooses from (the window's selector, --order) and the one a view starts
// with; the smoothing itself takes any order from 0 to the series' length.
inline constexpr int LowestTrendOrder = 1;
inline constexpr int HighestTrendOrder = 20;
inline constexpr int DefaultTrendOrder = 6;

// Smooths `values` with trend order `order` (0 to values.size()): fit gets the whole-span curve,
// smooth the smoothed series (`missing` where no accepted window covers an index), windows the
// number of accepted windows per index. `values` is changed during the call and restored at its
// end (a restored sample may differ in its last bit); when the call throws, `values` holds its
// input again. With order 0, values and windows are not touched. When the whole span's coverage
// is below the threshold, its curve is zero. Throws std::invalid_argument for a negative order or
// outputs whose size differs from values.size(), FloatError as the arithmetic meets one.
void SmoothHarmonic(std::span<float> values, int order, std::span<float> fit,
                    std::span<float> smooth, std::span<float> windows, float missing,
                    float threshold);

}  // namespace fof2
