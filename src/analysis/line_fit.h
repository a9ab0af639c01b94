// Least-squares straight line y = A·x + B from 32-bit running sums, with optional fit quality.
#pragma once

#include <span>

#include "analysis/float_arithmetic.h"

namespace fof2 {

// One pair as it enters the sums: exact, not rounded to a float beforehand (a year, or a
// deviation formed as the extended difference of two floats).
struct FitPair {
  Extended x;
  Extended y;
};

// R2 and Corr stay 0 unless the fit quality was asked for.
struct LineFit {
  float A = 0.0f;
  float B = 0.0f;
  float R2 = 0.0f;
  float Corr = 0.0f;
};

// Fits the pairs in their order. Throws FloatError on a zero denominator (fewer than two
// distinct x, no pairs), on a NaN or infinite pair (an invalid operation), on a sum beyond the
// float range and, with quality, when all y are equal.
LineFit FitLine(std::span<const FitPair> pairs, bool withQuality);

}  // namespace fof2
