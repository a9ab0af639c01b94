// How the four charts of the window look and which series each holds.
#pragma once

#include <array>

class QCustomPlot;

namespace fof2 {

// Creates every chart's series (graphs named Series1, LineSeries1, ...), axis titles, title
// element and looks, in the index order the views address them by.
void SetUpCharts(const std::array<QCustomPlot*, 4>& charts);

}  // namespace fof2
