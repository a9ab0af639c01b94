// F10.7P with a sliding 81-day sum.
#include "data/indices/averaged_flux.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fof2 {

namespace {

constexpr int WindowDays = 2 * AveragedFluxMargin + 1;

// Inside this range every partial sum of up to 81 floats is exact in a 64-bit significand: a float
// from 2^-8 on is a multiple of 2^-31, and 81 values below 2^20 sum to below 2^27.
bool SumsExactly(float value) {
  return value <= 0 || (value >= std::ldexp(1.0f, -8) && value < std::ldexp(1.0f, 20));
}

// The x87 extended type of the tool's arithmetic: the sums and the means between the float stores.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64);

struct WindowSum {
  Extended sum = 0;
  int count = 0;

  void Add(float value) {
    if (value > 0) {
      sum += value;
      ++count;
    }
  }
  void Remove(float value) {
    if (value > 0) {
      sum -= value;
      --count;
    }
  }
};

std::optional<float> DayValue(float flux, const WindowSum& window) {
  if (flux <= 0 || window.count < AveragedFluxMinimumDays) return std::nullopt;
  // Neither division can fail nor the store overflow: the count is at least 41, the values are
  // positive floats.
  const Extended mean = window.sum / window.count;
  return static_cast<float>((Extended{flux} + mean) / 2);
}

}  // namespace

std::vector<std::optional<float>> AveragedFlux(std::span<const float> flux) {
  std::vector<std::optional<float>> result;
  if (flux.size() < static_cast<std::size_t>(WindowDays)) return result;
  const std::size_t days = flux.size() - (WindowDays - 1);
  result.reserve(days);

  if (!std::all_of(flux.begin(), flux.end(), SumsExactly)) {
    for (std::size_t d = 0; d < days; ++d) {
      WindowSum window;
      for (std::size_t i = d; i < d + WindowDays; ++i) window.Add(flux[i]);
      result.push_back(DayValue(flux[d + AveragedFluxMargin], window));
    }
    return result;
  }

  WindowSum window;
  for (std::size_t i = 0; i + 1 < WindowDays; ++i) window.Add(flux[i]);
  for (std::size_t d = 0; d < days; ++d) {
    window.Add(flux[d + WindowDays - 1]);
    result.push_back(DayValue(flux[d + AveragedFluxMargin], window));
    window.Remove(flux[d]);
  }
  return result;
}

}  // namespace fof2
