// F10.7P, the mean of a day's observed F10.7 and its 81-day mean F10.7 (Liu et al. 2006).
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace fof2 {

// The 81 days are the day and the 40 on either side of it.
inline constexpr int AveragedFluxMargin = 40;
// A day whose 81 days hold fewer positive values than this has no F10.7P.
inline constexpr int AveragedFluxMinimumDays = 41;

// `flux` holds the observed F10.7 of a run of days with AveragedFluxMargin days before the first
// and after the last day wanted; a value of 0 or below is no value, and it holds no NaN and no
// infinity. For each wanted day (flux.size() − 2·AveragedFluxMargin of them, none when flux is
// shorter) the result is
// F10.7P = f32((F + S/n) / 2), S the sum in day order of the n positive values of the day's 81
// days and F its own flux, all in extended precision between the float stores; std::nullopt when
// F is not positive or n < AveragedFluxMinimumDays. The sum slides from one day to the next,
// which gives the sum in day order bit for bit: every partial sum of values from 2^-8 to below 2^20
// (24-bit significands) is exact in a 64-bit significand; a run holding another positive value is
// summed afresh for each day.
std::vector<std::optional<float>> AveragedFlux(std::span<const float> flux);

}  // namespace fof2
