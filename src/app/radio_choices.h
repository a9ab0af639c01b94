// The window's radio groups as the views' choices: item 0 is the first choice, any other item
// index (none selected included) the second, as the handlers have always read them.
#pragma once

#include "views/fit_quality.h"
#include "views/month_trend.h"

namespace fof2 {

inline Regression RegressionAt(int itemIndex) {
  return itemIndex == 0 ? Regression::Fof2 : Regression::Ne;
}

inline FitQuantity FitQuantityAt(int itemIndex) {
  return itemIndex == 0 ? FitQuantity::R2 : FitQuantity::Corr;
}

}  // namespace fof2
