// The chart adapter on real QCustomPlot charts: order of points, gaps, colours, titles, replots.
#include "app/chart_adapter.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QPlainTextEdit>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/chart_layout.h"
#include "app_test_support.h"

namespace fof2::test {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Four charts set up as the window's, without the window.
struct Charts {
  Charts() {
    for (auto& chart : plots) chart = std::make_unique<QCustomPlot>();
    SetUpCharts(Raw());
    adapter = std::make_unique<ChartAdapter>(Raw(), &log);
    for (std::size_t c = 0; c < 4; ++c) {
      QObject::connect(plots[c].get(), &QCustomPlot::afterReplot, [this, c] { ++replots[c]; });
    }
  }
  std::array<QCustomPlot*, 4> Raw() {
    return {plots[0].get(), plots[1].get(), plots[2].get(), plots[3].get()};
  }
  QCPGraph* Graph(Chart chart, int series) {
    return plots[static_cast<std::size_t>(chart)]->graph(series);
  }
  // (x, y) as the graph holds them, in its order.
  std::vector<std::pair<double, double>> Points(Chart chart, int series) {
    std::vector<std::pair<double, double>> points;
    for (const QCPGraphData& p : *Graph(chart, series)->data()) points.emplace_back(p.key, p.value);
    return points;
  }

  QApplication& application = TestApplication();  // before any widget
  std::array<std::unique_ptr<QCustomPlot>, 4> plots;
  QPlainTextEdit log;
  std::unique_ptr<ChartAdapter> adapter;
  std::array<int, 4> replots{};
};

TEST(ChartAdapter, PointsTakeTheirPlaceByXAfterEveryPointOfEqualX) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> added;
    std::vector<double> valuesInOrder;
  };
  const Case cases[] = {
      {"equal x in the middle goes after", {{1, 10}, {2, 20}, {3, 30}, {2, 21}}, {10, 20, 21, 30}},
      {"equal x at the first key goes after",
       {{1, 10}, {2, 20}, {1, 11}, {1, 12}},
       {10, 11, 12, 20}},
      {"smaller x goes before", {{3, 30}, {2, 20}, {1, 10}}, {10, 20, 30}},
      {"one x many times keeps the order added", {{5, 1}, {5, 2}, {5, 3}}, {1, 2, 3}},
      {"negative and fractional x", {{0.5, 1}, {-2, 2}, {0.25, 3}, {-2, 4}}, {2, 4, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Charts charts;
    for (const auto& [x, y] : c.added) charts.adapter->AddPoint(Chart::Chart3, 0, x, y, "", Blue);
    charts.adapter->Replot();
    std::vector<double> values;
    double previousKey = -INFINITY;
    for (const auto& [key, value] : charts.Points(Chart::Chart3, 0)) {
      EXPECT_LE(previousKey, key);
      previousKey = key;
      values.push_back(value);
    }
    EXPECT_EQ(values, c.valuesInOrder);
  }
}

TEST(ChartAdapter, ANonFiniteValueIsAGapAndANonFiniteXIsNotDrawn) {
  Charts charts;
  ChartAdapter& a = *charts.adapter;
  a.AddPoint(Chart::Chart3, 2, 1948, 1.0, "", Green);
  a.AddPoint(Chart::Chart3, 2, 1949, NaN, "", Green);
  a.AddPoint(Chart::Chart3, 2, 1950, INFINITY, "", Green);
  a.AddPoint(Chart::Chart3, 2, NaN, 7.0, "", Green);
  a.AddPoint(Chart::Chart3, 2, 1951, 4.0, "", Green);
  a.Replot();
  const auto points = charts.Points(Chart::Chart3, 2);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0], std::make_pair(1948.0, 1.0));
  EXPECT_EQ(points[1].first, 1949);
  EXPECT_TRUE(std::isnan(points[1].second));
  EXPECT_EQ(points[2].first, 1950);
  EXPECT_TRUE(std::isnan(points[2].second));
  EXPECT_EQ(points[3], std::make_pair(1951.0, 4.0));
  // The gaps do not reach the scaling.
  const QCPRange y = charts.plots[2]->yAxis->range();
  EXPECT_TRUE(std::isfinite(y.lower) && std::isfinite(y.upper));
  EXPECT_LT(y.lower, 1.0);
  EXPECT_GT(y.upper, 4.0);
  // A point added after the one without x still sorts among the others.
  a.AddPoint(Chart::Chart3, 2, 1947, 0.0, "", Green);
  a.Replot();
  EXPECT_EQ(charts.Points(Chart::Chart3, 2).front().first, 1947);
}

TEST(ChartAdapter, SeriesAreDrawnInTheColourOfTheirPoints) {
  Charts charts;
  charts.adapter->AddPoint(Chart::Chart2, 0, 100, 5, "", Blue);
  charts.adapter->AddPoint(Chart::Chart2, 1, 50, 4, "", Red);
  charts.adapter->AddPoint(Chart::Chart3, 2, 1948, 0, "", Green);
  EXPECT_EQ(charts.Graph(Chart::Chart2, 0)->pen().color(), QColor(0, 0, 255));
  EXPECT_EQ(charts.Graph(Chart::Chart2, 0)->scatterStyle().brush().color(), QColor(0, 0, 255));
  EXPECT_EQ(charts.Graph(Chart::Chart2, 0)->scatterStyle().shape(), QCPScatterStyle::ssDisc);
  EXPECT_EQ(charts.Graph(Chart::Chart2, 1)->pen().color(), QColor(255, 0, 0));
  EXPECT_EQ(charts.Graph(Chart::Chart3, 2)->pen().color(), QColor(0, 128, 0));
  EXPECT_EQ(ToQColor(0x123456), QColor(0x56, 0x34, 0x12));
}

TEST(ChartAdapter, OneReplotPerChangedChartAndAxesWithAMargin) {
  Charts charts;
  // A chart not yet shown is rendered by its first showing, not once more before it.
  charts.adapter->AddPoint(Chart::Chart2, 0, 1, 1, "", Blue);
  charts.adapter->Replot();
  EXPECT_EQ(charts.replots, (std::array<int, 4>{0, 0, 0, 0}));
  for (auto& plot : charts.plots) plot->show();
  EXPECT_EQ(charts.replots, (std::array<int, 4>{1, 1, 1, 1}));
  EXPECT_TRUE(charts.plots[1]->xAxis->range().contains(1));
  charts.replots = {};

  for (int i = 0; i <= 100; ++i) {
    charts.adapter->AddPoint(Chart::Chart1, 0, 1948 + i % 76, i, "", Blue);
  }
  EXPECT_EQ(charts.replots, (std::array<int, 4>{0, 0, 0, 0}));
  charts.adapter->Replot();
  EXPECT_EQ(charts.replots, (std::array<int, 4>{1, 0, 0, 0}));
  charts.adapter->Replot();  // nothing changed since
  EXPECT_EQ(charts.replots, (std::array<int, 4>{1, 0, 0, 0}));

  const QCPRange x = charts.plots[0]->xAxis->range();
  const QCPRange y = charts.plots[0]->yAxis->range();
  EXPECT_LT(x.lower, 1948);
  EXPECT_GT(x.lower, 1948 - 0.1 * 75);
  EXPECT_GT(x.upper, 2023);
  EXPECT_LT(x.upper, 2023 + 0.1 * 75);
  EXPECT_LT(y.lower, 0);
  EXPECT_GT(y.upper, 100);

  // A single point still gets an axis around it.
  charts.adapter->AddPoint(Chart::Chart4, 0, 1, 0.5, "", Blue);
  charts.adapter->Replot();
  EXPECT_TRUE(charts.plots[3]->xAxis->range().contains(1));
  EXPECT_GT(charts.plots[3]->xAxis->range().size(), 0);
  EXPECT_TRUE(charts.plots[3]->yAxis->range().contains(0.5));
  EXPECT_GT(charts.plots[3]->yAxis->range().size(), 0);
}

TEST(ChartAdapter, ClearEmptiesOnlyItsSeries) {
  Charts charts;
  charts.adapter->AddPoint(Chart::Chart3, 0, 1, 1, "", Blue);
  charts.adapter->AddPoint(Chart::Chart3, 1, 1, 1, "", Red);
  charts.adapter->Replot();
  charts.adapter->ClearSeries(Chart::Chart3, 0);
  charts.adapter->AddPoint(Chart::Chart3, 0, 2, 2, "", Blue);
  charts.adapter->Replot();
  EXPECT_EQ(charts.Points(Chart::Chart3, 0), (std::vector<std::pair<double, double>>{{2, 2}}));
  EXPECT_EQ(charts.Points(Chart::Chart3, 1), (std::vector<std::pair<double, double>>{{1, 1}}));
}

TEST(ChartAdapter, TitleReplacedWholeAndLogLinesAppended) {
  Charts charts;
  ChartAdapter& a = *charts.adapter;
  a.SetTitle(Chart::Chart3, "Линейный тренд -3.05 кГц/год");
  a.SetTitle(Chart::Chart3, "x");
  a.SetTitle(Chart::Chart2, "fof2[МГц]  R2= 0.93   Corr= 0.96");
  EXPECT_EQ(ChartTitle(charts.plots[2].get())->text(), "x");
  EXPECT_EQ(ChartTitle(charts.plots[1].get())->text(), "fof2[МГц]  R2= 0.93   Corr= 0.96");
  // A chart without a shown title keeps the text all the same.
  a.SetTitle(Chart::Chart1, "hidden");
  EXPECT_EQ(a.Title(Chart::Chart1), "hidden");
  EXPECT_EQ(ChartTitle(charts.plots[0].get()), nullptr);

  a.AppendLog("/mnt/f/d-disk/dbi/1948/*.dbi");
  a.AppendLog("/mnt/d/2024/zelvar.v53/ggf/Canada/ca_1948.dat");
  EXPECT_EQ(charts.log.toPlainText(),
            "/mnt/f/d-disk/dbi/1948/*.dbi\n/mnt/d/2024/zelvar.v53/ggf/Canada/ca_1948.dat");
}

TEST(ChartAdapter, ASeriesThatDoesNotExistIsAnError) {
  Charts charts;
  EXPECT_THROW(charts.adapter->AddPoint(Chart::Chart4, 2, 1, 1, "", Blue), std::out_of_range);
  EXPECT_THROW(charts.adapter->ClearSeries(Chart::Chart1, -1), std::out_of_range);
}

}  // namespace
}  // namespace fof2::test

namespace fof2::test {
namespace {

// A line through one point draws nothing: a line series holding one drawable point shows a
// marker in its colour, and loses it once it has two; a series of markers keeps its own.
TEST(ChartAdapter, ALineSeriesOfOnePointShowsItAsAMarker) {
  Charts charts;
  QCPGraph* line = charts.Graph(Chart::Chart3, 1);
  QCPGraph* dots = charts.Graph(Chart::Chart2, 0);
  ASSERT_EQ(dots->lineStyle(), QCPGraph::lsNone);
  ASSERT_EQ(line->lineStyle(), QCPGraph::lsLine);
  const QCPScatterStyle::ScatterShape dotShape = dots->scatterStyle().shape();
  const struct {
    std::vector<std::pair<double, double>> points;
    bool marker;
  } cases[] = {{{{1960, 5}}, true},
               {{{1960, 5}, {1961, 6}}, false},
               {{{1960, 5}, {1961, NaN}}, true},
               {{}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points.size());
    for (const auto& [chart, series] : {std::pair{Chart::Chart3, 1}, std::pair{Chart::Chart2, 0}}) {
      charts.adapter->ClearSeries(chart, series);
      for (const auto& [x, y] : c.points) charts.adapter->AddPoint(chart, series, x, y, "", Red);
    }
    charts.adapter->Replot();
    EXPECT_EQ(line->scatterStyle().shape(),
              c.marker ? QCPScatterStyle::ssDisc : QCPScatterStyle::ssNone);
    if (c.marker) {
      EXPECT_EQ(line->scatterStyle().brush().color(), line->pen().color());
    }
    EXPECT_EQ(dots->scatterStyle().shape(), dotShape);
  }
}

}  // namespace
}  // namespace fof2::test
