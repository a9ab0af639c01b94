// Emptying the seven series that the month trend view and the year overview redraw.
#include "views/trend_charts.h"

#include "views/series_table.h"

namespace fof2 {

void ClearTrendCharts(ChartSink& sink) {
  for (const SeriesInfo& s : SeriesTable) {
    if (s.chart != Chart::Chart4) sink.ClearSeries(s.chart, s.index);
  }
}

}  // namespace fof2
