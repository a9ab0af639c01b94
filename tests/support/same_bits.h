// Bit-exact float comparison for the tests: -0 differs from +0 and NaN payloads count.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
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

// The same for two series: equal sizes, and the first index whose bits differ.
inline ::testing::AssertionResult SameBits(std::span<const float> expected,
                                           std::span<const float> actual) {
  if (expected.size() != actual.size()) {
    return ::testing::AssertionFailure() << "sizes " << expected.size() << " and " << actual.size();
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (auto same = SameBits(expected[i], actual[i]); !same) {
      return ::testing::AssertionFailure() << "index " << i << ": " << same.message();
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace fof2::test
