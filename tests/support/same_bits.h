// Bit-exact float comparison for the tests: -0 differs from +0 and NaN payloads count.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>

namespace fof2::test {

// Passes when both floats have the same bits; prints both in hexfloat otherwise.
inline ::testing::AssertionResult SameBits(float expected, float actual) {
  if (std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(actual)) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream text;
  text << std::hexfloat << "expected " << expected << ", got " << actual;
  return ::testing::AssertionFailure() << text.str();
}

}  // namespace fof2::test
