// How the four charts of the window look and which series each holds.
#pragma once

#include <array>

#include "views/series_table.h"

class QCustomPlot;

namespace fof2 {

// Creates every chart's series (graphs named Series1, LineSeries1, ...), axis titles, title
// element and looks, in the index order the views address them by.
void SetUpCharts(const std::array<QCustomPlot*, 4>& charts);

// One chart set up as the window's chart `which`: its series, axis titles, title and looks.
void SetUpChart(QCustomPlot* chart, Chart which);

// Chart1's axis titles for what the view of `context` draws there: the form's (years, fof2 in MHz)
// for the month trend view, the day of the year and the daily values for the year overview. The
// other charts keep theirs. A chart shows them at its next replot.
void ShowAxisTitles(const std::array<QCustomPlot*, 4>& charts, SeriesContext context);

}  // namespace fof2
