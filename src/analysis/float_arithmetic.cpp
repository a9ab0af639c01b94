// The system's arithmetic errors: their messages, and the one place that raises them.
#include "analysis/float_arithmetic.h"

namespace fof2 {

const char* FloatError::what() const noexcept {
  switch (kind_) {
    case FloatErrorKind::DivisionByZero:
      return "Floating point division by zero";
    case FloatErrorKind::InvalidOperation:
      return "Invalid floating point operation";
    case FloatErrorKind::Overflow:
      return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

void RaiseFloatError(FloatErrorKind kind) { throw FloatError(kind); }

}  // namespace fof2
