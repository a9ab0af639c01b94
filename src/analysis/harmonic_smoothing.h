// Harmonic trend smoothing of an evenly spaced series with gaps: the three-term curve
// y = a + b·D(t) + c·E(t), fitted to the whole span and averaged over sliding windows.
#pragma once

#include <span>

namespace fof2 {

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
