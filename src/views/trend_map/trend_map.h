// The trend map: every cell (proxy, model, period, local hour) of a study analysed at once, as a
// value that the CSV, the summary and the figures read. docs/trend-map.md gives the definitions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/cell_trend.h"
#include "data/year_span.h"
#include "views/trend_map/map_inputs.h"

namespace fof2 {

struct TrendMapRequest {
  std::vector<std::string> proxies;  // index names, in the order of the output
  std::vector<RegressionModel> models;
  std::vector<int> periods;  // places in MapPeriods()
  std::vector<int> hours;    // 0 to 23
  YearSpan years;
  // The first year of the second half of a split span: each cell is fitted anew on
  // years.first … split − 1 and on split … years.last.
  std::optional<int> split;
  unsigned workers = 1;
};

struct TrendMapCell {
  // Places in the request's lists.
  std::size_t proxy = 0;
  std::size_t model = 0;
  std::size_t period = 0;
  std::size_t hour = 0;
  CellTrend whole;
  std::vector<CellTrend> halves;  // with a split: the first years, then the rest
};

struct TrendMap {
  TrendMapRequest request;
  // Ordered by proxy, model, period and hour, each in the request's order.
  std::vector<TrendMapCell> cells;
  const TrendMapCell& At(std::size_t proxy, std::size_t model, std::size_t period,
                         std::size_t hour) const;
};

// Throws std::invalid_argument for a proxy the inputs lack, an Ap model without the Ap index, a
// period or hour out of range, or a split that leaves a half empty.
TrendMap ComputeTrendMap(const TrendMapInputs& inputs, const TrendMapRequest& request);
void CheckTrendMapRequest(const TrendMapInputs& inputs, const TrendMapRequest& request);

// The halves of `years` that a split at `split` gives.
YearSpan FirstHalf(YearSpan years, int split);
YearSpan SecondHalf(YearSpan years, int split);

// A trend whose interval widened for serial correlation excludes 0.
bool IsSignificant(const CellTrend& cell);

}  // namespace fof2
