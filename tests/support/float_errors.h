// The floating-point errors a computation ends with, as the tests expect them.
#pragma once

#include <string>

#include "analysis/float_arithmetic.h"

namespace fof2::test {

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

}  // namespace fof2::test
