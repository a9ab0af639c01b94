// The partial exchange sort that picks a month's median.
#include "prepare/select_median.h"

#include <utility>

namespace fof2 {

float SelectMedian(std::vector<float>& values) {
  const std::size_t n = values.size();
  if (n == 1) return values[0];
  const std::size_t h = n / 2;
  // Positions 0 to h - 1 end up holding the h largest values in descending order.
  for (std::size_t i = 0; i < h; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (values[i] < values[j]) std::swap(values[i], values[j]);
    }
  }
  return values[h - 1];
}

}  // namespace fof2
