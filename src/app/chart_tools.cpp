// Wiring the menus and the interaction of the four charts.
#include "app/chart_tools.h"

#include <qcustomplot.h>

#include "app/chart_adapter.h"
#include "app/chart_interaction.h"
#include "app/chart_layout.h"
#include "app/chart_meanings.h"
#include "app/chart_menu.h"

namespace fof2 {

ChartMenus* AddChartTools(QWidget* window, const std::array<QCustomPlot*, 4>& charts,
                          ChartAdapter& adapter) {
  auto* menus = new ChartMenus(window, charts);
  menus->resetView = [&adapter](Chart chart) { adapter.ResetView(chart); };
  for (std::size_t c = 0; c < charts.size(); ++c) {
    const auto chart = static_cast<Chart>(c);
    QCustomPlot* plot = charts[c];
    new ChartInteraction(
        plot, [&adapter, chart] { adapter.ResetView(chart); },
        [plot, menus, chart](QPointF at) { return HoverText(plot, at, menus->Meanings(chart)); });
  }
  return menus;
}

void ShowView(const std::array<QCustomPlot*, 4>& charts, ChartMenus& menus, SeriesContext context,
              SolarIndex index) {
  ShowAxisTitles(charts, context);
  for (const Chart chart : ChartsOf(context)) {
    menus.ShowMeanings(chart, MeaningsOf(context, chart, index));
  }
}

}  // namespace fof2
