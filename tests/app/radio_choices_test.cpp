// The radio groups' item index read as the views' choices.
#include "app/radio_choices.h"

#include <gtest/gtest.h>

namespace fof2 {
namespace {

TEST(RadioChoices, FirstItemIsTheFirstChoiceAndAnyOtherIndexTheSecond) {
  const struct {
    int index;
    Regression regression;
    FitQuantity quantity;
  } cases[] = {{0, Regression::Fof2, FitQuantity::R2},
               {1, Regression::Ne, FitQuantity::Corr},
               {2, Regression::Ne, FitQuantity::Corr},
               {-1, Regression::Ne, FitQuantity::Corr},
               {5, Regression::Ne, FitQuantity::Corr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(RegressionAt(c.index), c.regression);
    EXPECT_EQ(FitQuantityAt(c.index), c.quantity);
  }
}

}  // namespace
}  // namespace fof2
