// The fit-quality view: R2 or Corr of both regressions over the twelve months on Chart4.
#pragma once

#include "data/regression_table.h"
#include "views/chart_sink.h"
#include "views/series_table.h"

namespace fof2 {

// Which quantity of the regression tables the view draws.
enum class FitQuantity { R2, Corr };

// What the view draws of that quantity, which names its series.
SeriesContext SeriesContextOf(FitQuantity quantity);

// Chart4 series 0 from neTable (blue), series 1 from f2Table (red), month by month.
void BuildFitQuality(ChartSink& sink, const RegressionTable& neTable,
                     const RegressionTable& f2Table, FitQuantity quantity);

}  // namespace fof2
