// The series of the three trend charts, which the month trend view and the year overview redraw.
#pragma once

#include "views/chart_sink.h"

namespace fof2 {

// Empties Chart1 series 0 and 1, Chart2 series 0 and 1, Chart3 series 0, 1 and 2, in that order.
// Chart4 and every title stay as they are.
void ClearTrendCharts(ChartSink& sink);

}  // namespace fof2
