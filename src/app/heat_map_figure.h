// The heat maps of the trend map and the spans drawn with QCustomPlot: each panel a colour map
// of its cells with its colour bar and the significant cells marked, saved as one figure.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "views/trend_map/map_figure.h"

class QCustomPlot;

namespace fof2 {

// Draws the panel into `plot`, replacing what it held.
void DrawHeatMap(QCustomPlot* plot, const HeatMapPanel& panel);

// Draws the chart into `plot`: each category's value with its interval, red where significant.
void DrawIntervalChart(QCustomPlot* plot, const IntervalChart& chart);

// Creates the application on the offscreen platform and saves the figure in `path` (PNG at two
// pixels to a pixel, PDF or SVG): its maps, then its charts, `columns` panels a row, each of the
// default size unless `width` and `height` give the whole figure's. Errors go to standard error;
// returns the exit status.
int SaveHeatMapFigure(char* program, const std::string& path, const MapFigure& figure, int columns,
                      std::optional<int> width, std::optional<int> height);

}  // namespace fof2
