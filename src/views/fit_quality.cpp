// The fit-quality view: R2 or Corr of the Ne and the fof2 regression, month by month on Chart4.
#include "views/fit_quality.h"

#include <array>

namespace fof2 {

SeriesContext SeriesContextOf(FitQuantity quantity) {
  return quantity == FitQuantity::R2 ? SeriesContext::FitQualityR2 : SeriesContext::FitQualityCorr;
}

void BuildFitQuality(ChartSink& sink, const RegressionTable& neTable,
                     const RegressionTable& f2Table, FitQuantity quantity) {
  const auto values = [quantity](const RegressionTable& table) -> const std::array<float, 12>& {
    return quantity == FitQuantity::R2 ? table.R2 : table.Corr;
  };
  const auto& ne = values(neTable);
  const auto& f2 = values(f2Table);

  sink.ClearSeries(Chart::Chart4, 0);
  sink.ClearSeries(Chart::Chart4, 1);
  // Every entry is drawn, also one left at 0 by a short table file.
  for (int month = 0; month < 12; ++month) {
    const double x = month + 1;
    sink.AddPoint(Chart::Chart4, 0, x, ne[month], "", Blue);
    sink.AddPoint(Chart::Chart4, 1, x, f2[month], "", Red);
  }
}

}  // namespace fof2
