// Emptying the seven series that the month trend view and the year overview redraw.
#include "views/trend_charts.h"

#include <array>
#include <utility>

namespace fof2 {

void ClearTrendCharts(ChartSink& sink) {
  static constexpr std::array<std::pair<Chart, int>, 7> series = {{
      {Chart::Chart1, 0},
      {Chart::Chart1, 1},
      {Chart::Chart2, 0},
      {Chart::Chart2, 1},
      {Chart::Chart3, 0},
      {Chart::Chart3, 1},
      {Chart::Chart3, 2},
  }};
  for (const auto& [chart, index] : series) sink.ClearSeries(chart, index);
}

}  // namespace fof2
