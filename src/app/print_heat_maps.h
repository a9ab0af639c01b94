// The heat maps of the trend map and the spans as a figure for print: the panels in a figure
// style on a page of its size, under a caption.
#pragma once

#include <QSize>
#include <optional>
#include <string>
#include <vector>

#include "data/figure_style.h"
#include "views/trend_map/map_figure.h"

namespace fof2 {

// Saves the panels, `columns` a row, in `style` under `caption` (when the style shows one) in
// `path`; `size` (pixels of 1/96 in) in place of the style's. Errors go to standard error;
// returns the exit status.
int SavePrintHeatMaps(char* program, const std::string& path,
                      const std::vector<HeatMapPanel>& panels, int columns,
                      const FigureStyle& style, std::optional<QSize> size,
                      const std::string& caption);

}  // namespace fof2
