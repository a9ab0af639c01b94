// The maps the figures draw, as values: a grid of cells with their numbers, the marks of the
// significant ones and the colour scale, one panel per map. The window's and the batch figures
// draw them; which colour a number gets is decided here.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "views/chart_sink.h"
#include "views/trend_map/trend_map.h"
#include "views/trend_map/trend_span.h"

namespace fof2 {

enum class MapMeasure { Slope, SlopePercent, R2, P };

struct HeatMapPanel {
  std::string title;
  std::string xTitle;
  std::string yTitle;
  std::string scaleTitle;  // the measure and its unit, beside the colour bar
  std::vector<double> xs;  // the columns' keys (hours, first years), ascending
  std::vector<double> ys;  // the rows' keys, ascending
  // The rows' names from the bottom up (the periods); empty: the keys are shown.
  std::vector<std::string> rowNames;
  std::vector<double> values;  // row by row, ys.size() × xs.size(); NaN: no value
  std::vector<char> marked;    // the same shape; a significant trend
  bool diverging = true;       // blue, white, red about 0; else white to dark
  double low = -1;             // the colour scale's ends
  double high = 1;

  double At(std::size_t row, std::size_t column) const { return values[row * xs.size() + column]; }
};

// Values with their intervals by category: the proxies' trends at one period and hour.
struct IntervalChart {
  std::string title;
  std::string yTitle;
  std::vector<std::string> names;  // the categories, left to right
  std::vector<double> values;      // NaN: none
  std::vector<double> lows;
  std::vector<double> highs;
  std::vector<char> marked;  // a significant trend
};

// What a map figure holds: the heat maps, then the charts.
struct MapFigure {
  std::vector<HeatMapPanel> maps;
  std::vector<IntervalChart> charts;
};

// One cell's number for a measure: the residual trend's slope (kHz/yr), its share (%/yr), r2, or
// the p of the slope; NaN for a cell with an error.
double MeasureOf(const CellTrend& cell, MapMeasure measure);

// The map of one proxy and model: x the hour, y the periods (the first at the bottom). A
// diverging scale symmetric about 0 for the slopes (the significant cells marked), for r2 from
// its lowest tenth to 1, for p from 0 to 1.
HeatMapPanel TrendMapPanel(const TrendMap& map, std::size_t proxy, std::size_t model,
                           MapMeasure measure);

// Per proxy and model, in the map's order: the slope's map, then r2's.
std::vector<HeatMapPanel> TrendMapPanels(const TrendMap& map);

// Per model, the residual trend of each proxy at the map's period and hour (places in its
// request) with the interval widened for serial correlation: the proxies compared.
std::vector<IntervalChart> ProxyTrendCharts(const TrendMap& map, std::size_t period,
                                            std::size_t hour);

// The triangle of the spans: x the first year, y the last, colour the slope.
HeatMapPanel TrendSpanPanel(std::span<const TrendSpanRow> rows, const TrendSpanRequest& request);

// The colour of `value` on the panel's scale: blue through white to red, or white to dark blue;
// light grey for NaN.
Colour ScaleColour(const HeatMapPanel& panel, double value);

}  // namespace fof2
