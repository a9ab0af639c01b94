// The median pick of the monthly median builder.
#pragma once

#include <vector>

namespace fof2 {

// The (n div 2)-th largest of the n values, equal values counted separately: the upper of the two
// middle values for an even n, the value just above the middle for an odd n: the value the partial
// exchange sort the stored files were made with picks. A single value is its own median.
// Precondition: values is not empty and holds no NaN (the builder's values are positive). The list
// is reordered.
float SelectMedian(std::vector<float>& values);

}  // namespace fof2
