// The exact mean of decimal texts: values below 1 and with leading zeros read as decimals.
#include "data/indices/exact_mean.h"

#include <gtest/gtest.h>

namespace fof2 {
namespace {

TEST(ExactMean, DecimalsBelowOneAreDecimal) {
  struct Case {
    std::vector<const char*> values;
    double mean;
  };
  const Case cases[] = {
      {{"0.1658", "0.1652"}, 0.1655},  // "01658" as octal has no 8
      {{"0.0109"}, 0.0109},            // as octal 0109 would be refused or misread
      {{"-0.5", "0.25"}, -0.125},     {{"0", "0.0"}, 0}, {{"100", "0.5"}, 50.25},
  };
  for (const Case& c : cases) {
    ExactMean mean;
    for (const char* value : c.values) mean.AddDecimal(value);
    EXPECT_EQ(c.mean, mean.Mean()) << c.values.front();
  }
}

}  // namespace
}  // namespace fof2
