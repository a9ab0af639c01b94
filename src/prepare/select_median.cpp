// The median pick of the monthly median builder.
#include "prepare/select_median.h"

#include <algorithm>
#include <functional>

namespace fof2 {

float SelectMedian(std::vector<float>& values) {
  const std::size_t n = values.size();
  if (n == 1) return values[0];
  const std::size_t h = n / 2;
  // The value that lands at position h - 1 when the list is ordered from the largest down: the one
  // the partial exchange sort of the stored files leaves there. The values are positive floats, so
  // equal values are the same bits and it does not matter which of them is picked.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(h - 1),
                   values.end(), std::greater<float>());
  return values[h - 1];
}

}  // namespace fof2
