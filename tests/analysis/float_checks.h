// Test helpers of the analysis tests: bit-exact float comparison and the message of a FloatError.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "analysis/float_arithmetic.h"
#include "support/same_bits.h"

namespace fof2::testing {

using test::SameBits;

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

// The message of the FloatError the call throws, or "no error".
template <class Call>
std::string FloatErrorOf(Call&& call) {
  try {
    call();
  } catch (const FloatError& error) {
    return error.what();
  }
  return "no error";
}

inline constexpr const char* DivisionByZero = "Floating point division by zero";
inline constexpr const char* InvalidOperation = "Invalid floating point operation";
inline constexpr const char* Overflow = "Floating point overflow";

}  // namespace fof2::testing
