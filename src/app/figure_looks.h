// A figure style on the charts of a figure for print: copies of the window's charts, never the
// window's own, so that the window keeps its looks.
#pragma once

#include <QSize>
#include <memory>
#include <vector>

#include "data/figure_style.h"
#include "views/series_table.h"

class QCPAxis;
class QCustomPlot;

namespace fof2 {

// Figure pixels (the window's, 96 to the inch) to a point.
inline constexpr double PixelsPerPoint = 96.0 / 72.0;

// A new chart set up as the window's chart `which`, holding what `source` shows: its series'
// points, pens and names, its axis titles and ranges, and its title when shown.
std::unique_ptr<QCustomPlot> CopyChart(QCustomPlot* source, Chart which);

// The style on a chart of the view of `context`: fonts, line widths, markers, colours, grid,
// titles, the legend outside the data, whole years and whole months on the year and month axes,
// and the axis titles a figure needs (R2 or Corr on Chart4, the scatter's quantity on Chart2).
void ApplyFigureStyle(QCustomPlot* chart, Chart which, SeriesContext context,
                      const FigureStyle& style);

// How the texts of a chart were made to fit.
struct TextFit {
  int xTicks = 6;  // the tick count asked of each axis
  int yTicks = 6;
  double scale = 1.0;  // of every font, 1 the style's
};

// Lays the chart out at `size` (figure pixels) with its texts fitting: fewer ticks, a title
// broken into two lines, then every font smaller, down to 60 % of the style's, until no tick label
// overlaps another or leaves the chart, and every title fits beside its axis or within the chart.
TextFit FitTexts(QCustomPlot* chart, const FigureStyle& style, QSize size);

// The ticks and font scale of `fit` on a chart fitted before, laid out at `size`: panels of one
// figure alike.
void ApplyTextFit(QCustomPlot* chart, const TextFit& fit, const TextFit& before, QSize size);

// Tick labels on `axis` with a true minus sign (U+2212) for a negative number.
void UseTrueMinus(QCPAxis* axis);

// The charts' data starting at one distance from their left edges, the widest of their tick
// labels' and axis titles' room: charts one above the other read against each other. Each is
// laid out again at its size.
void AlignLeftEdges(const std::vector<QCustomPlot*>& charts, const std::vector<QSize>& sizes);

}  // namespace fof2
