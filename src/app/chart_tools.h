// Every chart's context menu and mouse interaction, wired to the chart adapter.
#pragma once

#include <array>

#include "data/solar_index.h"
#include "views/series_table.h"

class QCustomPlot;
class QWidget;

namespace fof2 {

class ChartAdapter;
class ChartMenus;

// Gives each chart its menu (owned by `window`), wheel zoom, drag pan, a double click back to
// the view's ranges and the hover tip. The menus are returned for the window's own entries.
ChartMenus* AddChartTools(QWidget* window, const std::array<QCustomPlot*, 4>& charts,
                          ChartAdapter& adapter);

// Names what the view of `context` draws on the charts it fills: Chart1's axis titles where two
// views differ, and the series in the legends, the copied data and the hover tips, Chart2's x by
// the study's solar `index`. The charts show it at their next replot.
void ShowView(const std::array<QCustomPlot*, 4>& charts, ChartMenus& menus, SeriesContext context,
              SolarIndex index);

}  // namespace fof2
