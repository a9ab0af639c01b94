// Colour maps on cell indices, their axes labelled with the hours, periods or years.
#include "app/heat_map_figure.h"

#include <qcustomplot.h>

#include <QFile>
#include <memory>

#include "app/chart_adapter.h"
#include "app/chart_export.h"
#include "app/plot_main.h"

namespace fof2 {

namespace {

constexpr int PanelWidth = 560;
constexpr int PanelHeight = 380;
constexpr double PngScale = 2.0;

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.c_str()); }

// The keys as labels at the cells' indices; at most about a dozen labels on a long axis.
QSharedPointer<QCPAxisTickerText> Labels(const std::vector<double>& keys,
                                         const std::vector<std::string>& names) {
  auto ticker = QSharedPointer<QCPAxisTickerText>::create();
  const std::size_t count = names.empty() ? keys.size() : names.size();
  const std::size_t step = names.empty() ? std::max<std::size_t>(1, (count + 11) / 12) : 1;
  for (std::size_t i = 0; i < count; i += step) {
    ticker->addTick(static_cast<double>(i),
                    names.empty() ? QString::number(keys[i]) : FromUtf8(names[i]));
  }
  return ticker;
}

QCPColorGradient Gradient(const HeatMapPanel& panel) {
  QCPColorGradient gradient;
  gradient.clearColorStops();
  constexpr int Stops = 21;
  for (int i = 0; i < Stops; ++i) {
    const double t = static_cast<double>(i) / (Stops - 1);
    gradient.setColorStopAt(t,
                            ToQColor(ScaleColour(panel, panel.low + t * (panel.high - panel.low))));
  }
  gradient.setNanHandling(QCPColorGradient::nhNanColor);
  gradient.setNanColor(ToQColor(ScaleColour(panel, std::numeric_limits<double>::quiet_NaN())));
  return gradient;
}

}  // namespace

void DrawHeatMap(QCustomPlot* plot, const HeatMapPanel& panel) {
  plot->clearPlottables();
  plot->clearItems();
  plot->plotLayout()->clear();
  plot->plotLayout()->addElement(0, 0,
                                 new QCPTextElement(plot, FromUtf8(panel.title),
                                                    QFont(plot->font().family(), 10, QFont::Bold)));
  auto* rect = new QCPAxisRect(plot);
  plot->plotLayout()->addElement(1, 0, rect);
  plot->xAxis = rect->axis(QCPAxis::atBottom);
  plot->yAxis = rect->axis(QCPAxis::atLeft);
  plot->xAxis->setLabel(FromUtf8(panel.xTitle));
  plot->yAxis->setLabel(FromUtf8(panel.yTitle));
  plot->xAxis->setTicker(Labels(panel.xs, {}));
  plot->yAxis->setTicker(Labels(panel.ys, panel.rowNames));

  const int nx = static_cast<int>(panel.xs.size());
  const int ny = static_cast<int>(panel.ys.size());
  auto* map = new QCPColorMap(plot->xAxis, plot->yAxis);
  map->data()->setSize(std::max(nx, 1), std::max(ny, 1));
  map->data()->setRange(QCPRange(0, std::max(nx - 1, 0)), QCPRange(0, std::max(ny - 1, 0)));
  for (int y = 0; y < ny; ++y) {
    for (int x = 0; x < nx; ++x) {
      map->data()->setCell(x, y,
                           panel.At(static_cast<std::size_t>(y), static_cast<std::size_t>(x)));
    }
  }
  map->setInterpolate(false);
  map->setGradient(Gradient(panel));
  map->setDataRange(QCPRange(panel.low, panel.high));

  auto* marks = plot->addGraph(plot->xAxis, plot->yAxis);
  marks->setLineStyle(QCPGraph::lsNone);
  marks->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::black, Qt::black, 4));
  for (int y = 0; y < ny; ++y) {
    for (int x = 0; x < nx; ++x) {
      if (panel.marked[static_cast<std::size_t>(y * nx + x)] != 0) marks->addData(x, y);
    }
  }
  auto* scale = new QCPColorScale(plot);
  plot->plotLayout()->addElement(1, 1, scale);
  scale->setType(QCPAxis::atRight);
  scale->setLabel(FromUtf8(panel.scaleTitle));
  map->setColorScale(scale);
  scale->setGradient(Gradient(panel));
  scale->setDataRange(QCPRange(panel.low, panel.high));
  auto* margins = new QCPMarginGroup(plot);
  rect->setMarginGroup(QCP::msBottom | QCP::msTop, margins);
  scale->setMarginGroup(QCP::msBottom | QCP::msTop, margins);
  plot->xAxis->setRange(-0.5, nx - 0.5);
  plot->yAxis->setRange(-0.5, ny - 0.5);
  plot->replot();
}

void DrawIntervalChart(QCustomPlot* plot, const IntervalChart& chart) {
  plot->clearPlottables();
  plot->plotLayout()->clear();
  plot->plotLayout()->addElement(0, 0,
                                 new QCPTextElement(plot, FromUtf8(chart.title),
                                                    QFont(plot->font().family(), 10, QFont::Bold)));
  auto* rect = new QCPAxisRect(plot);
  plot->plotLayout()->addElement(1, 0, rect);
  plot->xAxis = rect->axis(QCPAxis::atBottom);
  plot->yAxis = rect->axis(QCPAxis::atLeft);
  plot->yAxis->setLabel(FromUtf8(chart.yTitle));
  plot->xAxis->setTicker(Labels({}, chart.names));
  double low = 0, high = 0;
  for (const bool significant : {false, true}) {
    QCPGraph* graph = plot->addGraph(plot->xAxis, plot->yAxis);
    const QColor colour = significant ? QColor(178, 23, 43) : QColor(33, 102, 171);
    graph->setLineStyle(QCPGraph::lsNone);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, colour, colour, 7));
    auto* bars = new QCPErrorBars(plot->xAxis, plot->yAxis);
    bars->setDataPlottable(graph);
    bars->setPen(QPen(colour, 1.5));
    QVector<double> minus, plus;
    for (std::size_t i = 0; i < chart.names.size(); ++i) {
      if ((chart.marked[i] != 0) != significant || !std::isfinite(chart.values[i])) continue;
      graph->addData(static_cast<double>(i), chart.values[i]);
      const bool bounded = std::isfinite(chart.lows[i]) && std::isfinite(chart.highs[i]);
      minus.push_back(bounded ? chart.values[i] - chart.lows[i] : 0);
      plus.push_back(bounded ? chart.highs[i] - chart.values[i] : 0);
      low = std::min(low, bounded ? chart.lows[i] : chart.values[i]);
      high = std::max(high, bounded ? chart.highs[i] : chart.values[i]);
    }
    bars->setData(minus, plus);
  }
  // The zero line: a trend's interval that crosses it is no detected trend.
  QCPGraph* zero = plot->addGraph(plot->xAxis, plot->yAxis);
  zero->setPen(QPen(Qt::black, 1, Qt::DashLine));
  zero->addData(-0.5, 0);
  zero->addData(static_cast<double>(chart.names.size()) - 0.5, 0);
  plot->xAxis->setRange(-0.5, static_cast<double>(chart.names.size()) - 0.5);
  const double margin = std::max(high - low, 1.0) * 0.08;
  plot->yAxis->setRange(low - margin, high + margin);
  plot->replot();
}

int SaveHeatMapFigure(char* program, const std::string& path, const MapFigure& panels, int columns,
                      std::optional<int> width, std::optional<int> height) {
  return InApplication(program, [&] {
    const int maps = static_cast<int>(panels.maps.size());
    const int count = maps + static_cast<int>(panels.charts.size());
    const int across = std::max(1, std::min(columns, count));
    const int down = std::max(1, (count + across - 1) / across);
    const int w = width ? std::max(1, *width / across) : PanelWidth;
    const int h = height ? std::max(1, *height / down) : PanelHeight;
    std::vector<std::unique_ptr<QCustomPlot>> plots;
    Figure figure;
    figure.size = QSize(w * across, h * down);
    for (int i = 0; i < count; ++i) {
      plots.push_back(std::make_unique<QCustomPlot>());
      QCustomPlot* plot = plots.back().get();
      plot->resize(w, h);
      if (i < maps) {
        DrawHeatMap(plot, panels.maps[static_cast<std::size_t>(i)]);
      } else {
        DrawIntervalChart(plot, panels.charts[static_cast<std::size_t>(i - maps)]);
      }
      figure.charts.push_back({plot, QRect((i % across) * w, (i / across) * h, w, h)});
    }
    SaveFigure(figure, QFile::decodeName(path.c_str()), PngScale);
  });
}

}  // namespace fof2
