// Every chart's context menu and mouse interaction, wired to the chart adapter.
#pragma once

#include <array>

class QCustomPlot;
class QWidget;

namespace fof2 {

class ChartAdapter;
class ChartMenus;

// Gives each chart its menu (owned by `window`), wheel zoom, drag pan, a double click back to
// the view's ranges and the hover tip. The menus are returned for the window's own entries.
ChartMenus* AddChartTools(QWidget* window, const std::array<QCustomPlot*, 4>& charts,
                          ChartAdapter& adapter);

}  // namespace fof2
