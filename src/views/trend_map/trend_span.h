// The sensitivity of one cell's trend to the years chosen: the whole analysis on every span of
// at least a given length within the study's years, the regression fitted anew on each.
#pragma once

#include <string>
#include <vector>

#include "analysis/cell_trend.h"
#include "views/trend_map/map_inputs.h"

namespace fof2 {

struct TrendSpanRequest {
  std::string proxy;
  RegressionModel model = RegressionModel::Linear;
  int period = 0;  // a place in MapPeriods()
  int hour = 0;
  YearSpan years;
  int minYears = 20;  // last − first + 1 at least
  unsigned workers = 1;
};

struct TrendSpanRow {
  int firstYear = 0;  // as asked, not the first point's year
  int lastYear = 0;
  CellTrend cell;
};

// In order of first, then last year. Throws std::invalid_argument as ComputeTrendMap does, and
// for a minimum below 1.
std::vector<TrendSpanRow> ComputeTrendSpans(const TrendMapInputs& inputs,
                                            const TrendSpanRequest& request);

}  // namespace fof2
