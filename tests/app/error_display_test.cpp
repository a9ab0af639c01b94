// The standard error display: the message text and its full-stop rule.
#include "app/error_display.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "analysis/float_arithmetic.h"
#include "storage/file_error.h"

namespace fof2::test {
namespace {

TEST(ErrorDisplay, FullStopOnlyAfterACharacterAboveTheFullStop) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"", ""},
      {"Invalid floating point operation", "Invalid floating point operation."},
      {"Already stopped.", "Already stopped."},
      {"no such file (fof2_f107_01.dat)", "no such file (fof2_f107_01.dat)"},  // ')' is below '.'
      {"ends in a comma,", "ends in a comma,"},                                // ',' is below '.'
      {"ends in a dash -", "ends in a dash -"},                                // '-' is below '.'
      {"a path /", "a path /."},                                               // '/' is above '.'
      {"year 1948", "year 1948."},
      {"trailing blank ", "trailing blank "},
      {"Ошибка чтения", "Ошибка чтения."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithFullStop(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
  }
}

TEST(ErrorDisplay, MessageOfEveryKindOfError) {
  const auto messageOf = [](auto thrown) {
    try {
      throw thrown;
    } catch (...) {
      return ErrorMessage(std::current_exception());
    }
  };
  EXPECT_EQ(messageOf(std::runtime_error("plain")), "plain");
  EXPECT_EQ(messageOf(FloatError(FloatErrorKind::DivisionByZero)),
            "Floating point division by zero");
  EXPECT_EQ(messageOf(FloatError(FloatErrorKind::InvalidOperation)),
            "Invalid floating point operation");
  EXPECT_EQ(messageOf(FileError("ABCf2.dat", "cannot be opened")), "ABCf2.dat: cannot be opened");
  EXPECT_EQ(messageOf(std::bad_alloc()), "Out of memory");
  EXPECT_EQ(messageOf(42), "");  // not a standard exception: an empty message
  EXPECT_EQ(ErrorMessage(nullptr), "");
}

}  // namespace
}  // namespace fof2::test
