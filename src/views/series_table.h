// The nine series of the four charts, as the views address them, the window draws them and the
// batch tables name them. One row per series; a new property is a new column.
#pragma once

#include <cstddef>
#include <span>

#include "views/chart_sink.h"

namespace fof2 {

enum class SeriesKind { Line, Points };

struct SeriesInfo {
  Chart chart;
  int index;               // within its chart
  const char* layoutName;  // the layout's name; LineSeries1 draws points, PointSeries1 a line
  SeriesKind kind;
  Colour colour;  // until the first point gives its own
};

// In chart order, and in index order within each chart.
inline constexpr SeriesInfo SeriesTable[] = {
    {Chart::Chart1, 0, "Series1", SeriesKind::Line, Red},
    {Chart::Chart1, 1, "Series2", SeriesKind::Line, Green},
    {Chart::Chart2, 0, "LineSeries1", SeriesKind::Points, Red},
    {Chart::Chart2, 1, "LineSeries2", SeriesKind::Line, Green},
    {Chart::Chart3, 0, "LineSeries3", SeriesKind::Line, Red},
    {Chart::Chart3, 1, "LineSeries4", SeriesKind::Line, Green},
    {Chart::Chart3, 2, "Series3", SeriesKind::Line, Yellow},
    {Chart::Chart4, 0, "PointSeries1", SeriesKind::Line, Red},
    {Chart::Chart4, 1, "LineSeries5", SeriesKind::Line, Green},
};

inline constexpr std::size_t ChartCount = 4;

// The most series one chart holds.
inline constexpr int MaxSeriesPerChart = [] {
  int most = 0;
  for (const SeriesInfo& s : SeriesTable) most = s.index + 1 > most ? s.index + 1 : most;
  return most;
}();

// The row of a chart's series, or nullptr when the chart has no series of that index.
const SeriesInfo* FindSeries(Chart chart, int index);

// The rows of one chart, in index order.
std::span<const SeriesInfo> SeriesOf(Chart chart);

}  // namespace fof2
