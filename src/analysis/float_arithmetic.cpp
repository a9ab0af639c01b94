// The system's arithmetic errors: their messages, and the one place that raises them.
#include "analysis/float_arithmetic.h"

#include "text/messages.h"

namespace fof2 {

// The texts are literals in the tables, so the views Tr returns end in a zero.
const char* FloatError::what() const noexcept {
  switch (kind_) {
    case FloatErrorKind::DivisionByZero:
      return Tr("Floating point division by zero").data();
    case FloatErrorKind::InvalidOperation:
      return Tr("Invalid floating point operation").data();
    case FloatErrorKind::Overflow:
      return Tr("Floating point overflow").data();
  }
  return Tr("Invalid floating point operation").data();
}

ExplainedFloatError::ExplainedFloatError(const FloatError& error, const std::string& cause)
    : FloatError(error.kind()), text_(cause + ": " + error.FloatError::what()) {}

void RaiseFloatError(FloatErrorKind kind) { throw FloatError(kind); }

}  // namespace fof2
