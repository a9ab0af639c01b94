// Heat map panels drawn as the window draws them, then given the figure style's looks.
#include "app/print_heat_maps.h"

#include <qcustomplot.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/chart_adapter.h"
#include "app/figure_looks.h"
#include "app/heat_map_figure.h"
#include "app/plot_main.h"
#include "app/print_figure.h"

namespace fof2 {

namespace {

// A panel about this much as high as wide when the style leaves the height to the width.
constexpr double PanelAspect = 0.68;
constexpr int WindowPanelWidth = 560;

QFont StyleFont(const FigureStyle& style, double points) {
  QFont font(QString::fromStdString(style.font));
  font.setPointSizeF(points);
  return font;
}

void StyleAxis(QCPAxis* axis, const FigureStyle& style) {
  axis->setLabelFont(StyleFont(style, style.fontSize));
  axis->setTickLabelFont(StyleFont(style, style.fontSize));
  const QPen pen(Qt::black, std::max(0.5, style.lineWidth * 0.6) * PixelsPerPoint);
  axis->setBasePen(pen);
  axis->setTickPen(pen);
  axis->setSubTickPen(pen);
  axis->setSubTicks(false);
}

// The fonts, pens and marks of the style on a drawn panel.
void StyleHeatMap(QCustomPlot* plot, const FigureStyle& style) {
  if (QCPTextElement* title = ChartTitle(plot)) {
    if (style.chartTitles) {
      title->setFont(StyleFont(style, style.titleSize));
    } else {
      plot->plotLayout()->remove(title);
      plot->plotLayout()->simplify();
    }
  }
  StyleAxis(plot->xAxis, style);
  StyleAxis(plot->yAxis, style);
  if (!style.axisTitles) {
    plot->xAxis->setLabel(QString());
    plot->yAxis->setLabel(QString());
  }
  for (QCPLayoutElement* element : plot->plotLayout()->elements(false)) {
    if (auto* scale = qobject_cast<QCPColorScale*>(element)) {
      StyleAxis(scale->axis(), style);
      UseTrueMinus(scale->axis());
      scale->setBarWidth(static_cast<int>(std::lround(style.fontSize * PixelsPerPoint)));
    }
  }
  for (int i = 0; i < plot->graphCount(); ++i) {
    plot->graph(i)->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::black, Qt::black,
                                                    style.markerSize * PixelsPerPoint));
  }
}

}  // namespace

int SavePrintHeatMaps(char* program, const std::string& path,
                      const std::vector<HeatMapPanel>& panels, int columns,
                      const FigureStyle& ownStyle, std::optional<QSize> size,
                      const std::string& caption) {
  return InApplication(program, [&] {
    const FigureStyle style = ScaledTo(ownStyle, size);
    const int count = static_cast<int>(panels.size());
    // A page narrower than two panels of a readable width takes them one below the other.
    constexpr double NarrowestPanelMm = 70;
    const double widthMm = size ? size->width() * 25.4 / 96.0
                                : style.widthMm.value_or(WindowPanelWidth * columns * 25.4 / 96.0);
    const int fitting = std::max(1, static_cast<int>(widthMm / NarrowestPanelMm));
    const int across = std::max(1, std::min({columns, count, fitting}));
    const int down = std::max(1, (count + across - 1) / across);
    const int width = size            ? size->width()
                      : style.widthMm ? static_cast<int>(std::lround(*style.widthMm / 25.4 * 96.0))
                                      : WindowPanelWidth * across;
    PrintFigure print = CaptionedPage(style, QString::fromStdString(caption), width,
                                      size ? std::optional<int>(size->height()) : std::nullopt,
                                      width * PanelAspect / across * down, !size);
    const int top = print.captionHeight;
    const int panelsHeight = print.figure.size.height() - top;
    for (int i = 0; i < count; ++i) {
      const int column = i % across;
      const int row = i / across;
      const QRect cell(column * width / across, top + row * panelsHeight / down,
                       (column + 1) * width / across - column * width / across,
                       (row + 1) * panelsHeight / down - row * panelsHeight / down);
      auto plot = std::make_unique<QCustomPlot>();
      plot->resize(cell.size());
      DrawHeatMap(plot.get(), panels[static_cast<std::size_t>(i)]);
      StyleHeatMap(plot.get(), style);
      FitTexts(plot.get(), style, cell.size());
      print.figure.charts.push_back({plot.get(), cell});
      print.charts.push_back(std::move(plot));
    }
    SaveFigure(print.figure, QFile::decodeName(path.c_str()), print.pngScale);
  });
}

}  // namespace fof2
