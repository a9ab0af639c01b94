// The panels of the map figures: their cells in the map's order, the scale symmetric about 0,
// the marks of the significant trends, the triangle of the spans, and the colours of the scale.
#include "views/trend_map/map_figure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fof2 {
namespace {

CellTrend Trend(double slope, double low, double high, double r2) {
  CellTrend cell;
  cell.n = 20;
  cell.trend.ols.slope = slope;
  cell.trend.serial.ciLow = low;
  cell.trend.serial.ciHigh = high;
  cell.fit.r2 = r2;
  return cell;
}

TEST(MapFigure, TheTrendsMapIsSymmetricAboutZeroAndMarksSignificantCells) {
  TrendMap map;
  map.request.proxies = {"f30"};
  map.request.models = {RegressionModel::Linear};
  map.request.periods = {*MapPeriodNamed("01"), *MapPeriodNamed("DJF")};
  map.request.hours = {0, 12};
  CellTrend failed;
  failed.error = "too few";
  const CellTrend cells[] = {Trend(-3, -5, -1, 0.95), Trend(1, -1, 3, 0.7), failed,
                             Trend(2, 0.5, 3.5, 0.82)};
  for (std::size_t i = 0; i < 4; ++i) map.cells.push_back({0, 0, i / 2, i % 2, cells[i], {}});

  const HeatMapPanel slope = TrendMapPanel(map, 0, 0, MapMeasure::Slope);
  EXPECT_EQ((std::vector<double>{0, 12}), slope.xs);
  EXPECT_EQ((std::vector<std::string>{"01", "DJF"}), slope.rowNames);
  EXPECT_EQ(-3, slope.At(0, 0));
  EXPECT_EQ(1, slope.At(0, 1));
  EXPECT_TRUE(std::isnan(slope.At(1, 0)));
  EXPECT_EQ(2, slope.At(1, 1));
  EXPECT_EQ((std::vector<char>{1, 0, 0, 1}), slope.marked);
  EXPECT_TRUE(slope.diverging);
  EXPECT_EQ(-3, slope.low);
  EXPECT_EQ(3, slope.high);

  const HeatMapPanel r2 = TrendMapPanel(map, 0, 0, MapMeasure::R2);
  EXPECT_FALSE(r2.diverging);
  EXPECT_EQ(0.7, r2.At(0, 1));
  EXPECT_DOUBLE_EQ(0.7, r2.low);  // the lowest r2's tenth
  EXPECT_EQ(1, r2.high);
  EXPECT_EQ((std::vector<char>{0, 0, 0, 0}), r2.marked);
  EXPECT_EQ(2u, TrendMapPanels(map).size());

  // The proxies compared at DJF, 12 h; at January, 12 h the cell without a trend has none.
  const std::vector<IntervalChart> charts = ProxyTrendCharts(map, 1, 1);
  ASSERT_EQ(1u, charts.size());
  EXPECT_EQ((std::vector<std::string>{"f30"}), charts[0].names);
  EXPECT_EQ((std::vector<double>{2}), charts[0].values);
  EXPECT_EQ((std::vector<double>{0.5}), charts[0].lows);
  EXPECT_EQ((std::vector<double>{3.5}), charts[0].highs);
  EXPECT_EQ((std::vector<char>{1}), charts[0].marked);
  EXPECT_TRUE(std::isnan(ProxyTrendCharts(map, 1, 0)[0].values[0]));
}

TEST(MapFigure, TheSpansFillATriangle) {
  TrendSpanRequest request;
  request.proxy = "f30";
  request.period = *MapPeriodNamed("JJA");
  request.hour = 12;
  std::vector<TrendSpanRow> rows;
  for (int first = 1960; first <= 1962; ++first) {
    for (int last = first + 1; last <= 1963; ++last) {
      rows.push_back({first, last, Trend(last - first - 2.5, -1, 1, 0.9)});
    }
  }
  const HeatMapPanel panel = TrendSpanPanel(rows, request);
  EXPECT_EQ((std::vector<double>{1960, 1961, 1962}), panel.xs);
  EXPECT_EQ((std::vector<double>{1961, 1962, 1963}), panel.ys);
  EXPECT_EQ(-1.5, panel.At(0, 0));          // 1960-1961
  EXPECT_EQ(0.5, panel.At(2, 0));           // 1960-1963
  EXPECT_TRUE(std::isnan(panel.At(0, 2)));  // 1962-1961 is no span
  EXPECT_EQ(-1.5, panel.At(2, 2));          // 1962-1963
  EXPECT_EQ(-1.5, panel.low);
  EXPECT_EQ(1.5, panel.high);
}

TEST(MapFigure, TheScaleRunsBlueWhiteRedAndNaNIsGrey) {
  HeatMapPanel panel;
  panel.low = -2;
  panel.high = 2;
  const auto rgb = [](Colour c) {
    return std::array<int, 3>{int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)};
  };
  EXPECT_EQ((std::array<int, 3>{255, 255, 255}), rgb(ScaleColour(panel, 0)));
  const auto low = rgb(ScaleColour(panel, -2));
  const auto high = rgb(ScaleColour(panel, 2));
  EXPECT_GT(low[2], low[0]);                    // blue
  EXPECT_GT(high[0], high[2]);                  // red
  EXPECT_EQ(low, rgb(ScaleColour(panel, -7)));  // beyond the end: the end's colour
  const auto grey = rgb(ScaleColour(panel, std::nan("")));
  EXPECT_EQ(grey[0], grey[1]);
  EXPECT_EQ(grey[1], grey[2]);
}

}  // namespace
}  // namespace fof2
