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

// Creates the application on the offscreen platform and saves the panels as one figure in `path`
// (PNG at two pixels to a pixel, PDF or SVG), `columns` panels a row, each of the default size
// unless `width` and `height` give the whole figure's. Errors go to standard error; returns the
// exit status.
int SaveHeatMapFigure(char* program, const std::string& path,
                      const std::vector<HeatMapPanel>& panels, int columns,
                      std::optional<int> width, std::optional<int> height);

}  // namespace fof2
