// A figure style on copies of the window's charts.
#include "app/figure_looks.h"

#include <qcustomplot.h>

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "app/chart_adapter.h"
#include "app/chart_layout.h"
#include "app/chart_meanings.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// Tick labels with a true minus sign (U+2212), as a journal prints a negative number.
template <class Base>
class MinusTicker : public Base {
 protected:
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                       int precision) override {
    return Base::getTickLabel(tick, locale, formatChar, precision)
        .replace(QLatin1Char('-'), QChar(0x2212));
  }
};

QString CoreText(std::string_view text) {
  const std::string_view shown = Tr(text);
  return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

QFont StyleFont(const FigureStyle& style, double points) {
  QFont font(QString::fromStdString(style.font));
  font.setPointSizeF(points);
  return font;
}

double Pixels(double points) { return points * PixelsPerPoint; }

// Text measured on the figure's 96 pixels to the inch, whatever the screen's.
QFontMetricsF Metrics(const QFont& font) {
  static const QImage device(1, 1, QImage::Format_RGB32);
  return QFontMetricsF(font, &device);
}

bool IsYearAxis(Chart which, SeriesContext context) {
  const bool trend =
      context == SeriesContext::MonthTrendFof2 || context == SeriesContext::MonthTrendNe;
  return trend && (which == Chart::Chart1 || which == Chart::Chart3);
}

// What the scatter's points are, named by their first word and unit: "fof2, МГц".
QString ScatterQuantity(SeriesContext context) {
  const SeriesMeaning* meaning = SeriesMeaningOf(context, Chart::Chart2, 0);
  if (meaning == nullptr) return {};
  const std::string name = meaning->name;
  return QString::fromStdString(name.substr(0, name.find(' '))) + QStringLiteral(", ") +
         CoreText(meaning->unit);
}

// The axis titles a figure needs where the window leaves an axis without one.
void AddMissingAxisTitles(QCustomPlot* chart, Chart which, SeriesContext context) {
  if (which == Chart::Chart4) {
    chart->yAxis->setLabel(context == SeriesContext::FitQualityCorr ? QStringLiteral("Corr")
                                                                    : QStringLiteral("R2"));
  }
  if (which == Chart::Chart2 && chart->yAxis->label().isEmpty()) {
    chart->yAxis->setLabel(ScatterQuantity(context));
  }
}

void StyleAxis(QCPAxis* axis, const FigureStyle& style, double axisPen) {
  axis->setLabelFont(StyleFont(style, style.fontSize));
  axis->setTickLabelFont(StyleFont(style, style.fontSize));
  const QPen pen(Qt::black, axisPen, Qt::SolidLine, Qt::SquareCap);
  axis->setBasePen(pen);
  axis->setTickPen(pen);
  axis->setSubTickPen(pen);
  const int tick = static_cast<int>(std::lround(Pixels(style.fontSize * 0.4)));
  axis->setTickLength(tick, 0);
  axis->setSubTickLength(std::max(1, tick / 2), 0);
  axis->setTickLabelPadding(static_cast<int>(std::lround(Pixels(style.fontSize * 0.3))));
  axis->setLabelPadding(static_cast<int>(std::lround(Pixels(style.fontSize * 0.25))));
  axis->grid()->setVisible(style.grid);
  axis->grid()->setPen(QPen(QColor(0xC8, 0xC8, 0xC8), axisPen, Qt::DotLine));
  axis->grid()->setZeroLinePen(Qt::NoPen);
}

void PlaceLegend(QCustomPlot* chart, LegendPlace place, const FigureStyle& style) {
  QCPLegend* legend = chart->legend;
  if (place == LegendPlace::None) {
    legend->setVisible(false);
    return;
  }
  legend->setVisible(true);
  legend->setFont(StyleFont(style, style.fontSize));
  legend->setBorderPen(Qt::NoPen);
  legend->setBrush(Qt::NoBrush);
  const int gap = static_cast<int>(std::lround(Pixels(style.fontSize * 0.3)));
  // Room below the last row for the descenders of its text, which is centred on the icon.
  legend->setMargins(QMargins(gap, gap / 2, gap, gap * 2));
  legend->setIconSize(static_cast<int>(std::lround(Pixels(style.fontSize * 1.6))),
                      static_cast<int>(std::lround(Pixels(style.fontSize * 1.2))));
  // Out of the axis rect's inset, into a cell of its own beside the data.
  chart->axisRect()->insetLayout()->take(legend);
  QCPLayoutGrid* layout = chart->plotLayout();
  int row = 0;
  while (row < layout->rowCount() && layout->element(row, 0) != chart->axisRect()) ++row;
  if (place == LegendPlace::Below) {
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setWrap(3);
    layout->insertRow(row + 1);
    layout->addElement(row + 1, 0, legend);
    layout->setRowStretchFactor(row + 1, 0.001);
  } else {
    legend->setFillOrder(QCPLayoutGrid::foRowsFirst);
    layout->insertColumn(1);
    layout->addElement(row, 1, legend);
    layout->setColumnStretchFactor(1, 0.001);
  }
  legend->setMinimumSize(0, 0);
}

}  // namespace

std::unique_ptr<QCustomPlot> CopyChart(QCustomPlot* source, Chart which) {
  auto copy = std::make_unique<QCustomPlot>();
  SetUpChart(copy.get(), which);
  for (int i = 0; i < source->graphCount() && i < copy->graphCount(); ++i) {
    QCPGraph* from = source->graph(i);
    QCPGraph* to = copy->graph(i);
    to->setData(QSharedPointer<QCPGraphDataContainer>::create(*from->data()));
    to->setPen(from->pen());
    to->setLineStyle(from->lineStyle());
    to->setScatterStyle(from->scatterStyle());
    to->setName(from->name());
    to->setVisible(from->visible());
  }
  for (const auto& [from, to] :
       {std::pair{source->xAxis, copy->xAxis}, std::pair{source->yAxis, copy->yAxis}}) {
    to->setLabel(from->label());
    to->setRange(from->range());
  }
  QCPTextElement* title = ChartTitle(source);
  if (QCPTextElement* copied = ChartTitle(copy.get()); copied != nullptr && title != nullptr) {
    copied->setText(title->text());
  }
  return copy;
}

void ApplyFigureStyle(QCustomPlot* chart, Chart which, SeriesContext context,
                      const FigureStyle& style) {
  const double line = Pixels(style.lineWidth);
  const double axisPen = std::max(Pixels(0.5), line * 0.6);
  chart->setAntialiasedElements(QCP::aeAll);
  chart->setNoAntialiasingOnDrag(false);
  AddMissingAxisTitles(chart, which, context);
  for (QCPAxis* axis : {chart->xAxis, chart->yAxis, chart->xAxis2, chart->yAxis2}) {
    StyleAxis(axis, style, axisPen);
  }
  // The frame's top and right axes draw a line only and take no room.
  for (QCPAxis* axis : {chart->xAxis2, chart->yAxis2}) {
    axis->setPadding(0);
    axis->setTickLength(0, 0);
    axis->setSubTickLength(0, 0);
  }
  // Room above and to the right of the data for the top tick label's and the last one's
  // halves, no more: the window's margins there are for a screen.
  const int em = static_cast<int>(std::ceil(Pixels(style.fontSize)));
  chart->axisRect()->setAutoMargins(QCP::msLeft | QCP::msBottom);
  chart->axisRect()->setMargins(QMargins(0, em * 7 / 10, em * 3 / 2, 0));
  if (!style.axisTitles) {
    chart->xAxis->setLabel(QString());
    chart->yAxis->setLabel(QString());
  }
  QSharedPointer<QCPAxisTicker> yTicker = QSharedPointer<MinusTicker<QCPAxisTicker>>::create();
  chart->yAxis->setTicker(yTicker);
  if (IsYearAxis(which, context)) {
    // Whole years: a step of one year or a multiple of it.
    auto years = QSharedPointer<MinusTicker<QCPAxisTickerFixed>>::create();
    years->setTickStep(1.0);
    years->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    chart->xAxis->setTicker(years);
  } else if (which == Chart::Chart4) {
    // Whole months, without minor ticks between them.
    chart->xAxis->setSubTicks(false);
  } else {
    chart->xAxis->setTicker(QSharedPointer<MinusTicker<QCPAxisTicker>>::create());
  }
  // The series: widths, markers and the style's colours.
  const ChartMeanings meanings = MeaningsOf(context, which, SolarIndex::F107);
  for (int i = 0; i < chart->graphCount(); ++i) {
    QCPGraph* graph = chart->graph(i);
    const auto index = static_cast<std::size_t>(i);
    QColor colour = graph->pen().color();
    if (index < style.colours.size()) colour = QColor::fromRgb(style.colours[index]);
    QPen pen(colour, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    graph->setPen(pen);
    if (graph->scatterStyle().shape() != QCPScatterStyle::ssNone) {
      graph->setScatterStyle(
          QCPScatterStyle(QCPScatterStyle::ssDisc, colour, colour, Pixels(style.markerSize)));
    }
    graph->setName(index < meanings.series.size() ? meanings.series[index].name : QString());
    if (graph->name().isEmpty() || graph->data()->isEmpty()) graph->removeFromLegend();
  }
  if (QCPTextElement* title = ChartTitle(chart)) {
    if (style.chartTitles) {
      QFont font = StyleFont(style, style.titleSize);
      title->setFont(font);
      title->setTextColor(Qt::black);
      title->setMargins(
          QMargins(0, static_cast<int>(std::lround(Pixels(style.titleSize * 0.3))), 0, 0));
    } else {
      chart->plotLayout()->remove(title);
      chart->plotLayout()->simplify();
    }
  }
  PlaceLegend(chart, style.legend, style);
}

namespace {

// The step between tick labels, in pixels, below which two labels run into each other.
double LabelGap(const QFont& font) { return Metrics(font).horizontalAdvance(QLatin1Char(' ')); }

// Whether the tick labels of `axis`, at their places after the last layout, stand apart from
// each other and within `bounds`.
bool TickLabelsFit(QCPAxis* axis, const QRectF& bounds) {
  const QFontMetricsF metrics = Metrics(axis->tickLabelFont());
  const QVector<double> ticks = axis->tickVector();
  const QVector<QString> labels = axis->tickVectorLabels();
  const bool horizontal = axis->orientation() == Qt::Horizontal;
  double lastEnd = -1e300;
  std::vector<std::pair<double, double>> spans;
  for (int i = 0; i < ticks.size() && i < labels.size(); ++i) {
    if (!axis->range().contains(ticks[i])) continue;
    const double at = axis->coordToPixel(ticks[i]);
    const double extent = horizontal ? metrics.horizontalAdvance(labels[i]) : metrics.height();
    spans.emplace_back(at - extent / 2, at + extent / 2);
    if (!horizontal &&
        axis->axisRect()->left() - metrics.horizontalAdvance(labels[i]) - axis->tickLabelPadding() <
            bounds.left()) {
      return false;
    }
  }
  std::sort(spans.begin(), spans.end());
  const double gap = LabelGap(axis->tickLabelFont());
  for (const auto& [start, end] : spans) {
    if (start < lastEnd + gap) return false;
    if (horizontal && (start < bounds.left() || end > bounds.right())) return false;
    lastEnd = end;
  }
  return true;
}

bool TitleFits(QCustomPlot* chart, double width) {
  QCPTextElement* title = ChartTitle(chart);
  if (title == nullptr) return true;
  const QFontMetricsF metrics = Metrics(title->font());
  for (const QString& line : title->text().split(QLatin1Char('\n'))) {
    if (metrics.horizontalAdvance(line) > width) return false;
  }
  return true;
}

// The axis title, centred on its axis, within the chart of `size`.
bool AxisTitleFits(QCPAxis* axis, QSize size) {
  if (axis->label().isEmpty()) return true;
  const bool horizontal = axis->orientation() == Qt::Horizontal;
  const QRect rect = axis->axisRect()->rect();
  const double centre = horizontal ? rect.center().x() : rect.center().y();
  const double half = Metrics(axis->labelFont()).horizontalAdvance(axis->label()) / 2;
  return centre - half >= 0 && centre + half <= (horizontal ? size.width() : size.height());
}

// The title broken at its widest run of blanks nearest the middle, once.
bool BreakTitle(QCustomPlot* chart) {
  QCPTextElement* title = ChartTitle(chart);
  if (title == nullptr || title->text().contains(QLatin1Char('\n'))) return false;
  const QString text = title->text();
  int best = -1;
  int bestLength = 0;
  double bestDistance = 1e300;
  for (int i = 0; i < text.size();) {
    if (text[i] != QLatin1Char(' ')) {
      ++i;
      continue;
    }
    int end = i;
    while (end < text.size() && text[end] == QLatin1Char(' ')) ++end;
    const double distance = std::abs((i + end) / 2.0 - text.size() / 2.0);
    if (end < text.size() && i > 0 &&
        (end - i > bestLength || (end - i == bestLength && distance < bestDistance))) {
      best = i;
      bestLength = end - i;
      bestDistance = distance;
    }
    i = end;
  }
  if (best < 0) return false;
  title->setText(text.left(best) + QLatin1Char('\n') + text.mid(best + bestLength));
  return true;
}

// The title's words in lines no wider than `width` (a word wider than that on a line of its
// own); false when it has a single word.
bool WrapTitle(QCustomPlot* chart, double width) {
  QCPTextElement* title = ChartTitle(chart);
  if (title == nullptr) return false;
  const QFontMetricsF metrics = Metrics(title->font());
  const QStringList words = title->text().simplified().split(QLatin1Char(' '));
  if (words.size() < 2) return false;
  QStringList lines;
  QString line;
  for (const QString& word : words) {
    if (!line.isEmpty() && metrics.horizontalAdvance(line + QLatin1Char(' ') + word) > width) {
      lines << line;
      line.clear();
    }
    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  lines << line;
  title->setText(lines.join(QLatin1Char('\n')));
  return true;
}

void ScaleFonts(QCustomPlot* chart, double factor) {
  auto scaled = [factor](QFont font) {
    font.setPointSizeF(font.pointSizeF() * factor);
    return font;
  };
  for (QCPAxis* axis : {chart->xAxis, chart->yAxis}) {
    axis->setLabelFont(scaled(axis->labelFont()));
    axis->setTickLabelFont(scaled(axis->tickLabelFont()));
  }
  if (chart->legend != nullptr) chart->legend->setFont(scaled(chart->legend->font()));
  if (QCPTextElement* title = ChartTitle(chart)) title->setFont(scaled(title->font()));
}

void LayOut(QCustomPlot* chart, QSize size) {
  chart->setViewport(QRect(QPoint(0, 0), size));
  chart->replot(QCustomPlot::rpImmediateRefresh);
}

// Every entry of a shown legend within the chart, with room for its icon and its whole text.
bool LegendFits(QCustomPlot* chart, QSize size) {
  QCPLegend* legend = chart->legend;
  if (legend == nullptr || !legend->visible()) return true;
  const QRect bounds(QPoint(0, 0), size);
  if (!bounds.contains(legend->outerRect())) return false;
  const QFontMetricsF metrics = Metrics(legend->font());
  for (int i = 0; i < legend->itemCount(); ++i) {
    auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(i));
    if (item == nullptr) continue;
    const QMargins margins = item->margins();
    const double width = margins.left() + legend->iconSize().width() + legend->iconTextPadding() +
                         metrics.horizontalAdvance(item->plottable()->name()) + margins.right();
    const double height = margins.top() + metrics.height() + margins.bottom();
    const QRect place = item->outerRect();
    if (!bounds.contains(place) || place.width() < width || place.height() < height) {
      return false;
    }
  }
  return true;
}

bool TextsFit(QCustomPlot* chart, QSize size) {
  const QRectF bounds(QPointF(0, 0), size);
  return TitleFits(chart, size.width()) && TickLabelsFit(chart->xAxis, bounds) &&
         TickLabelsFit(chart->yAxis, bounds) && AxisTitleFits(chart->xAxis, size) &&
         AxisTitleFits(chart->yAxis, size);
}

}  // namespace

TextFit FitTexts(QCustomPlot* chart, const FigureStyle& style, QSize size) {
  const QRectF bounds(QPointF(0, 0), size);
  TextFit fit;
  // At most a tick every five label heights across and three up, fewer until the labels of
  // each axis stand apart.
  const double em = Pixels(style.fontSize);
  const int most[] = {static_cast<int>(size.width() / (em * 5)),
                      static_cast<int>(size.height() / (em * 3))};
  QCPAxis* axes[] = {chart->xAxis, chart->yAxis};
  int* counts[] = {&fit.xTicks, &fit.yTicks};
  for (int a = 0; a < 2; ++a) {
    for (int ticks = std::clamp(most[a], 2, 6); ticks >= 2; --ticks) {
      axes[a]->ticker()->setTickCount(ticks);
      *counts[a] = ticks;
      LayOut(chart, size);
      if (TickLabelsFit(axes[a], bounds)) break;
    }
  }
  // A colour scale's labels as an axis's.
  for (QCPLayoutElement* element : chart->plotLayout()->elements(false)) {
    auto* scale = qobject_cast<QCPColorScale*>(element);
    if (scale == nullptr) continue;
    for (int ticks = std::clamp(most[1], 2, 6); ticks >= 2; --ticks) {
      scale->axis()->ticker()->setTickCount(ticks);
      LayOut(chart, size);
      if (TickLabelsFit(scale->axis(), bounds)) break;
    }
  }
  if (!TitleFits(chart, size.width()) && BreakTitle(chart)) LayOut(chart, size);
  if (!TitleFits(chart, size.width()) && WrapTitle(chart, size.width())) LayOut(chart, size);
  // A legend below the data in fewer columns, down to one, until its entries fit across.
  for (int wrap = 2;
       wrap >= 1 && chart->legend != nullptr && chart->legend->visible() &&
       chart->legend->fillOrder() == QCPLayoutGrid::foColumnsFirst && !LegendFits(chart, size);
       --wrap) {
    chart->legend->setWrap(wrap);
    chart->legend->simplify();
    LayOut(chart, size);
  }
  // Every text smaller, an eighth at a time, down to 60 % of the style's, until the axes' and the
  // title's texts fit.
  // A legend alone makes them smaller twice at most, then it is left out.
  for (int step = 0; step < 4 && (!TextsFit(chart, size) || (step < 2 && !LegendFits(chart, size)));
       ++step) {
    ScaleFonts(chart, 0.88);
    fit.scale *= 0.88;
    LayOut(chart, size);
  }
  // A legend that finds no room is left out rather than laid over the rest.
  if (chart->legend != nullptr && chart->legend->visible() && !LegendFits(chart, size)) {
    chart->legend->setVisible(false);
    chart->plotLayout()->take(chart->legend);
    chart->plotLayout()->simplify();
    LayOut(chart, size);
  }
  return fit;
}

void ApplyTextFit(QCustomPlot* chart, const TextFit& fit, const TextFit& before, QSize size) {
  chart->xAxis->ticker()->setTickCount(fit.xTicks);
  chart->yAxis->ticker()->setTickCount(fit.yTicks);
  if (fit.scale != before.scale) ScaleFonts(chart, fit.scale / before.scale);
  LayOut(chart, size);
}

void UseTrueMinus(QCPAxis* axis) {
  axis->setTicker(QSharedPointer<MinusTicker<QCPAxisTicker>>::create());
}

void AlignLeftEdges(const std::vector<QCustomPlot*>& charts, const std::vector<QSize>& sizes) {
  int left = 0;
  for (QCustomPlot* chart : charts) left = std::max(left, chart->axisRect()->left());
  for (std::size_t i = 0; i < charts.size(); ++i) {
    QCPAxisRect* rect = charts[i]->axisRect();
    QMargins margins = rect->margins();
    margins.setLeft(left);
    rect->setAutoMargins(QCP::msBottom);
    rect->setMargins(margins);
    LayOut(charts[i], sizes[i]);
  }
}

}  // namespace fof2
