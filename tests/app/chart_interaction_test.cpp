// Reading the charts with the mouse: wheel zoom about the cursor, drag pan, the view's own ranges
// back, and the hover tip's text.
#include "app/chart_interaction.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

#include "app/chart_adapter.h"
#include "app/chart_layout.h"
#include "app/chart_menu.h"
#include "app/radio_group.h"
#include "app_test_support.h"
#include "data/year_span.h"

namespace fof2::test {
namespace {

struct Ranges {
  QCPRange x, y;
  bool operator==(const Ranges& other) const {
    return x.lower == other.x.lower && x.upper == other.x.upper && y.lower == other.y.lower &&
           y.upper == other.y.upper;
  }
};

Ranges RangesOf(QCustomPlot* plot) { return {plot->xAxis->range(), plot->yAxis->range()}; }

QPointF PixelOf(QCustomPlot* plot, double x, double y) {
  return {plot->xAxis->coordToPixel(x), plot->yAxis->coordToPixel(y)};
}

void Wheel(QCustomPlot* plot, QPointF at, int steps) {
  QWheelEvent event(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(plot, &event);
}

void Mouse(QCustomPlot* plot, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, plot->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(plot, &event);
}

void Hover(QCustomPlot* plot, QPointF at) { Mouse(plot, QEvent::MouseMove, at, Qt::NoButton); }

void Drag(QCustomPlot* plot, QPointF from, QPointF to) {
  Mouse(plot, QEvent::MouseButtonPress, from, Qt::LeftButton);
  Mouse(plot, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
  Mouse(plot, QEvent::MouseMove, to, Qt::LeftButton);
  Mouse(plot, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

TEST(ChartInteraction, TheWheelZoomsAboutTheCursorAndTheViewComesBack) {
  StartedWindow w;
  for (const char* name : {"Chart1", "Chart2", "Chart3", "Chart4"}) {
    SCOPED_TRACE(name);
    QCustomPlot* plot = w.Plot(name);
    const Ranges home = RangesOf(plot);
    const QPointF cursor = plot->axisRect()->rect().center() + QPointF(40, -20);
    const double xUnder = plot->xAxis->pixelToCoord(cursor.x());
    const double yUnder = plot->yAxis->pixelToCoord(cursor.y());
    Wheel(plot, cursor, 2);
    const Ranges zoomed = RangesOf(plot);
    EXPECT_LT(zoomed.x.size(), home.x.size() * 0.8);
    EXPECT_LT(zoomed.y.size(), home.y.size() * 0.8);
    // The value under the cursor stays under it (to the pixel or two by which longer tick labels
    // may narrow the axes).
    EXPECT_NEAR(plot->xAxis->coordToPixel(xUnder), cursor.x(), 2.5);
    EXPECT_NEAR(plot->yAxis->coordToPixel(yUnder), cursor.y(), 2.5);
    // Back out past the start: wider than the view.
    Wheel(plot, cursor, -4);
    EXPECT_GT(RangesOf(plot).x.size(), home.x.size());
    QTest::mouseDClick(plot, Qt::LeftButton, Qt::NoModifier, cursor.toPoint());
    EXPECT_EQ(RangesOf(plot), home);
  }
}

TEST(ChartInteraction, DraggingPansAndTheMenuEntryGivesTheViewsRangesBack) {
  StartedWindow w;
  QCustomPlot* plot = w.Plot("Chart3");
  const Ranges home = RangesOf(plot);
  const QPointF from = plot->axisRect()->rect().center();
  const QPointF to = from + QPointF(-120, 30);
  const double xAtFrom = plot->xAxis->pixelToCoord(from.x());
  const double yAtFrom = plot->yAxis->pixelToCoord(from.y());
  Drag(plot, from, to);
  // What was under the cursor where the drag began is under it where it ended.
  EXPECT_NEAR(plot->xAxis->pixelToCoord(to.x()), xAtFrom, home.x.size() * 1e-9);
  EXPECT_NEAR(plot->yAxis->pixelToCoord(to.y()), yAtFrom, home.y.size() * 1e-9);
  EXPECT_DOUBLE_EQ(RangesOf(plot).x.size(), home.x.size());
  // A drag shows no tip.
  EXPECT_EQ(plot->toolTip(), "");
  w.form.Menus()
      .Menu(Chart::Chart3)
      ->findChild<QAction*>(ResetViewAction, Qt::FindDirectChildrenOnly)
      ->trigger();
  EXPECT_EQ(RangesOf(plot), home);
}

// A year (or day, or month) axis labels whole numbers at every zoom; the F10.7 axis may not.
TEST(ChartInteraction, YearAxesTickOnWholeYearsAtEveryZoom) {
  StartedWindow w;
  const QCPRange ranges[] = {
      {1948, 2023}, {1990.2, 1993.7}, {1990.2, 1991.9}, {1700, 2300}, {1957.37, 1961.61}};
  for (const char* name : {"Chart1", "Chart3", "Chart4"}) {
    QCustomPlot* plot = w.Plot(name);
    for (const QCPRange& range : ranges) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(range.lower));
      plot->xAxis->setRange(range);
      plot->replot();
      const QVector<double> ticks = plot->xAxis->tickVector();
      EXPECT_GE(ticks.size(), 1);  // every range holds a whole year
      for (const double tick : ticks) EXPECT_EQ(tick, std::round(tick));
      for (const QString& label : plot->xAxis->tickVectorLabels()) {
        EXPECT_FALSE(label.contains('.')) << label.toStdString();
      }
    }
  }
  QCustomPlot* chart2 = w.Plot("Chart2");
  chart2->xAxis->setRange(100.2, 101.1);
  chart2->replot();
  EXPECT_TRUE(chart2->xAxis->tickVectorLabels().join(' ').contains('.'));
}

TEST(ChartInteraction, ANewViewStartsFromItsOwnRanges) {
  StartedWindow zoomedFirst;
  StartedWindow plain;
  auto chooseMarch = [](StartedWindow& w) {
    auto* months = w.form.findChild<QComboBox*>("ComboBox2");
    months->setCurrentIndex(2);
    emit months->activated(2);
  };
  for (const char* name : {"Chart1", "Chart2", "Chart3"}) {
    QCustomPlot* plot = zoomedFirst.Plot(name);
    Wheel(plot, plot->axisRect()->rect().center() + QPointF(50, 10), 3);
    Drag(plot, plot->axisRect()->rect().center(), plot->axisRect()->rect().center() + QPoint(9, 9));
  }
  chooseMarch(zoomedFirst);
  chooseMarch(plain);
  for (const char* name : {"Chart1", "Chart2", "Chart3"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RangesOf(zoomedFirst.Plot(name)), RangesOf(plain.Plot(name)));
  }
}

TEST(ChartInteraction, HoveringNearAPointShowsItsSeriesPlaceValueAndUnit) {
  StartedWindow w;
  QCustomPlot* chart1 = w.Plot("Chart1");
  // The sample's first January record: 1958, F10.7 259.3, fof2 12.0.
  Hover(chart1, PixelOf(chart1, 1958, 12.0) + QPointF(2, -3));
  EXPECT_EQ(chart1->toolTip(), "fof2 наблюдаемая\nгод: 1958\n12 МГц");
  Hover(chart1, chart1->axisRect()->rect().bottomRight() - QPoint(3, 3));
  EXPECT_EQ(chart1->toolTip(), "");

  QCustomPlot* chart2 = w.Plot("Chart2");
  Hover(chart2, PixelOf(chart2, 259.3f, 12.0));
  EXPECT_EQ(chart2->toolTip(), "fof2 наблюдаемая\nF10,7: 259.3\n12 МГц");

  QCustomPlot* chart4 = w.Plot("Chart4");
  const QCPGraphData march = *(chart4->graph(1)->data()->begin() + 2);
  Hover(chart4, PixelOf(chart4, march.key, march.value));
  EXPECT_EQ(chart4->toolTip(), QStringLiteral("R2 регрессии fof2\nмесяц: 3\n%1")
                                   .arg(QLocale::c().toString(march.value, 'g', 6)));

  // With the Ne regression the scatter holds Ne, in cm-3.
  QTest::mouseClick(
      w.form.findChild<RadioGroup*>("RadioGroup1")->findChildren<QRadioButton*>().at(1),
      Qt::LeftButton);
  chart2->replot();
  const QCPGraphData first = *chart2->graph(0)->data()->begin();
  Hover(chart2, PixelOf(chart2, first.key, first.value));
  EXPECT_EQ(chart2->toolTip(), QStringLiteral("Ne наблюдаемая\nF10,7: %1\n%2 см⁻³")
                                   .arg(QLocale::c().toString(first.key, 'g', 6),
                                        QLocale::c().toString(first.value, 'g', 6)));
}

// Charts set up as the window's, filled through the adapter, without the window.
struct Charts {
  Charts() {
    for (auto& plot : plots) {
      plot = std::make_unique<QCustomPlot>();
      plot->resize(600, 300);
    }
    SetUpCharts(Raw());
    adapter = std::make_unique<ChartAdapter>(Raw(), &log);
  }
  std::array<QCustomPlot*, 4> Raw() {
    return {plots[0].get(), plots[1].get(), plots[2].get(), plots[3].get()};
  }
  QCustomPlot* Plot(Chart chart) { return plots[static_cast<std::size_t>(chart)].get(); }
  QString TipAt(SeriesContext context, Chart chart, QPointF pixel) {
    QCustomPlot* plot = Plot(chart);
    plot->replot();  // lays the axes out for the pixel positions
    return HoverText(plot, pixel, MeaningsOf(context, chart, SolarIndex::F107));
  }

  QApplication& application = TestApplication();
  std::array<std::unique_ptr<QCustomPlot>, 4> plots;
  QPlainTextEdit log;
  std::unique_ptr<ChartAdapter> adapter;
};

TEST(ChartInteraction, AMissingValueIsSaidToBeMissingNotInterpolated) {
  Charts charts;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double missingKhz = static_cast<double>(MissingValue) * 1000.0;
  // Dfof2 with a gap at 1962; the smoothing with no value for 1961 (drawn at the mark in kHz).
  for (const auto& [x, y] :
       {std::pair{1960.0, 10.0}, {1961.0, 20.0}, {1962.0, nan}, {1963.0, 40.0}}) {
    charts.adapter->AddPoint(Chart::Chart3, 0, x, y, "", Blue);
  }
  charts.adapter->AddPoint(Chart::Chart3, 2, 1961, missingKhz, "", Green);
  // Chart4's values are pure numbers.
  charts.adapter->AddPoint(Chart::Chart4, 0, 1, 0.5, "", Blue);
  charts.adapter->AddPoint(Chart::Chart4, 0, 2, MissingValue, "", Blue);
  charts.adapter->Replot();
  QCustomPlot* chart3 = charts.Plot(Chart::Chart3);
  QCustomPlot* chart4 = charts.Plot(Chart::Chart4);
  chart3->replot();
  chart4->replot();

  struct Case {
    const char* what;
    Chart chart;
    QPointF pixel;
    QString expected;
  };
  const double middle = chart3->axisRect()->rect().center().y();
  const Case cases[] = {
      {"a point", Chart::Chart3, PixelOf(chart3, 1961, 20) + QPointF(3, 3),
       "Dfof2 отклонение\nгод: 1961\n20 кГц"},
      {"a gap, above or below its x", Chart::Chart3,
       QPointF(chart3->xAxis->coordToPixel(1962) + 2, middle),
       "Dfof2 отклонение\nгод: 1962\nнет значения"},
      {"the missing mark", Chart::Chart3, PixelOf(chart3, 1961, missingKhz),
       "Dfof2 сглаженное\nгод: 1961\nнет значения"},
      {"between the points of a line: nothing made up", Chart::Chart3, PixelOf(chart3, 1960.5, 15),
       ""},
      {"a pure number", Chart::Chart4, PixelOf(chart4, 1, 0.5), "R2 регрессии Ne\nмесяц: 1\n0.5"},
      {"a missing pure number", Chart::Chart4, PixelOf(chart4, 2, MissingValue),
       "R2 регрессии Ne\nмесяц: 2\nнет значения"},
      {"outside the axes", Chart::Chart3, QPointF(1, 1), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SeriesContext context =
        c.chart == Chart::Chart4 ? SeriesContext::FitQualityR2 : SeriesContext::MonthTrendFof2;
    EXPECT_EQ(charts.TipAt(context, c.chart, c.pixel), c.expected);
  }
}

}  // namespace
}  // namespace fof2::test
