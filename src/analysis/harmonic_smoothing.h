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

// Fits the curve to the usable samples of one stretch (samples equal to `missing` are gaps), with
// the phase 0 at index `centre`. Returns the coverage, usable / count, and writes `coefficients`
// only when the coverage reaches `threshold`. Throws FloatError as the arithmetic meets one.
float FitHarmonic(std::span<const float> values, HarmonicCoefficients& coefficients, int centre,
                  float missing, float threshold);

// Smooths `values` with trend order `order` (0 to values.size()): fit gets the whole-span curve,
// smooth the smoothed series (`missing` where no accepted window covers an index), windows the
// number of accepted windows per index. `values` is changed during the call and restored at its
// end (a restored sample may differ in its last bit). The outputs have values.size() entries.
void SmoothHarmonic(std::span<float> values, int order, std::span<float> fit,
                    std::span<float> smooth, std::span<float> windows, float missing,
                    float threshold);

}  // namespace fof2
