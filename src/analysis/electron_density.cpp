// Ne from fof2, with the stores the month trend view has always made.
#include "analysis/electron_density.h"

#include "analysis/float_arithmetic.h"

namespace fof2 {

namespace {

// Each constant enters the arithmetic at the width it has here.
constexpr Extended Fof2SquaredToNe = 1.0L / 81;  // the nearest 64-bit-significand value
constexpr float NePerUnit = 1000000.0f;

}  // namespace

float ObservedNe(float fof2) {
  return StoreFloat(Extended{fof2} * fof2 * Fof2SquaredToNe * NePerUnit);
}

}  // namespace fof2
