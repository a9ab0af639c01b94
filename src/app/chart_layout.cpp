// The looks of the four charts and their series.
#include "app/chart_layout.h"

#include <qcustomplot.h>

#include <QCoreApplication>

#include "app/chart_adapter.h"
#include "views/series_table.h"

namespace fof2 {

namespace {

struct ChartLook {
  bool titleShown;
  const char* bottomTitle;
  const char* leftTitle;  // empty: none
  // The bottom axis counts: months (a tick each), years or days (whole multiples only, so
  // that a zoom never labels a tick 1990.5).
  enum class Ticks { Any, EveryOne, Whole } bottomTicks;
};

constexpr ChartLook ChartTable[] = {
    {false, QT_TRANSLATE_NOOP("Window", "годы"), QT_TRANSLATE_NOOP("Window", "fof2, МГц"),
     ChartLook::Ticks::Whole},
    {true, QT_TRANSLATE_NOOP("Window", "F10,7"), "", ChartLook::Ticks::Any},
    {true, QT_TRANSLATE_NOOP("Window", "годы"), QT_TRANSLATE_NOOP("Window", "Dfof2, кГц"),
     ChartLook::Ticks::Whole},
    {false, QT_TRANSLATE_NOOP("Window", "месяцы"), "", ChartLook::Ticks::EveryOne},
};

// The axis titles of a chart that two views fill with different things: Chart1 holds fof2 by year
// in the month trend view and the daily values of a year in the year overview. Only the charts
// listed change; the others keep theirs (Chart2's follows the study's solar index).
struct AxisTitles {
  SeriesContext context;
  Chart chart;
  const char* bottomTitle;
  const char* leftTitle;
};

constexpr AxisTitles ViewAxisTitles[] = {
    {SeriesContext::MonthTrendFof2, Chart::Chart1, ChartTable[0].bottomTitle,
     ChartTable[0].leftTitle},
    {SeriesContext::MonthTrendNe, Chart::Chart1, ChartTable[0].bottomTitle,
     ChartTable[0].leftTitle},
    {SeriesContext::YearOverview, Chart::Chart1, QT_TRANSLATE_NOOP("Window", "день года"),
     QT_TRANSLATE_NOOP("Window", "запись; станция × 100")},
};

const QString FontFamily = QStringLiteral("DejaVu Sans");

void StyleAxis(QCPAxis* axis, const QString& title) {
  axis->setLabel(title);
  axis->setLabelFont(QFont(FontFamily, 8));
  axis->setTickLabelFont(QFont(FontFamily, 8));
  axis->setLabelPadding(2);
  axis->setTickLabelPadding(3);
  axis->setBasePen(QPen(Qt::black));
  axis->setTickPen(QPen(Qt::black));
  axis->setSubTickPen(QPen(Qt::black));
  axis->grid()->setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 0, Qt::DotLine));
}

void SetUpChart(QCustomPlot* chart, const ChartLook& look) {
  chart->setBackground(Qt::white);
  // Tick labels with the decimal point, as the titles, whatever the desktop locale.
  QLocale point = QLocale::c();
  point.setNumberOptions(QLocale::OmitGroupSeparator);
  chart->setLocale(point);
  chart->axisRect()->setBackground(Qt::white);
  chart->legend->setVisible(false);
  chart->legend->setFont(QFont(FontFamily, 8));
  chart->setAntialiasedElements(QCP::aePlottables);
  StyleAxis(chart->xAxis, QCoreApplication::translate("Window", look.bottomTitle));
  StyleAxis(chart->yAxis, QCoreApplication::translate("Window", look.leftTitle));
  // Ne runs to some 10^6 cm-3: from 10^5 on every tick label is written with its power of ten,
  // rather than "500000" beside "1·10^6".
  chart->yAxis->setNumberPrecision(5);
  // The frame of the panel, as the top and right axes without ticks.
  for (QCPAxis* axis : {chart->xAxis2, chart->yAxis2}) {
    axis->setVisible(true);
    axis->setTicks(false);
    axis->setTickLabels(false);
    axis->setBasePen(QPen(Qt::black));
  }
  QObject::connect(chart->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), chart->xAxis2,
                   qOverload<const QCPRange&>(&QCPAxis::setRange));
  QObject::connect(chart->yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), chart->yAxis2,
                   qOverload<const QCPRange&>(&QCPAxis::setRange));
  if (look.bottomTicks != ChartLook::Ticks::Any) {
    auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
    ticker->setTickStep(1.0);
    ticker->setScaleStrategy(look.bottomTicks == ChartLook::Ticks::EveryOne
                                 ? QCPAxisTickerFixed::ssNone
                                 : QCPAxisTickerFixed::ssMultiples);
    chart->xAxis->setTicker(ticker);
  }
  if (look.titleShown) {
    chart->plotLayout()->insertRow(0);
    auto* title =
        new QCPTextElement(chart, QStringLiteral("TChart"), QFont(FontFamily, 8, QFont::Bold));
    title->setTextColor(Qt::blue);
    title->setMargins(QMargins(0, 4, 0, 0));
    chart->plotLayout()->addElement(0, 0, title);
  }
}

void AddSeries(QCustomPlot* chart, const SeriesInfo& series) {
  QCPGraph* graph = chart->addGraph();
  graph->setObjectName(QString::fromLatin1(series.layoutName));
  const QColor colour = ToQColor(series.colour);
  graph->setPen(QPen(colour, 1));
  if (series.kind == SeriesKind::Points) {
    graph->setLineStyle(QCPGraph::lsNone);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, colour, colour, 3));
  } else {
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
  }
}

}  // namespace

void ShowAxisTitles(const std::array<QCustomPlot*, 4>& charts, SeriesContext context) {
  for (const AxisTitles& titles : ViewAxisTitles) {
    if (titles.context != context) continue;
    QCustomPlot* chart = charts[static_cast<std::size_t>(titles.chart)];
    chart->xAxis->setLabel(QCoreApplication::translate("Window", titles.bottomTitle));
    chart->yAxis->setLabel(QCoreApplication::translate("Window", titles.leftTitle));
  }
}

void SetUpCharts(const std::array<QCustomPlot*, 4>& charts) {
  for (std::size_t c = 0; c < charts.size(); ++c) SetUpChart(charts[c], static_cast<Chart>(c));
}

void SetUpChart(QCustomPlot* chart, Chart which) {
  SetUpChart(chart, ChartTable[static_cast<std::size_t>(which)]);
  // In table order, so the chart's graphs stand in the index order the views address.
  for (const SeriesInfo& series : SeriesTable) {
    if (series.chart == which) AddSeries(chart, series);
  }
}

}  // namespace fof2
