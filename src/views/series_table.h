// The nine series of the four charts, as the views address them, the window draws them and the
// batch tables name them. One row per series; a new property is a new column.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "data/solar_index.h"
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

// The view, with its choice, that fills the charts: what a series shows depends on it (Chart1 holds
// fof2 in the month trend view and the daily values in the year overview).
enum class SeriesContext {
  MonthTrendFof2,
  MonthTrendNe,
  YearOverview,
  FitQualityR2,
  FitQualityCorr
};

// What a series or an axis shows, as a legend, a CSV header or a copied table names it: a Russian
// name (UTF-8) and its unit, "" for a pure number.
struct SeriesMeaning {
  const char* name;
  const char* unit;
};

// What the view hands to the chart as a double: an integer (a year, a day, a 16-bit value), a
// 32-bit float store widened, or a double (an expression not rounded to 32 bits). A value reads
// back exactly from the shortest text of its type (a CSV cell).
enum class Stored { Integer, Float, Double };

struct SeriesMeaningRow {
  SeriesContext context;
  Chart chart;
  int index;
  SeriesMeaning y;  // the values of the series
  Stored stored;    // of the values
};

// Every series a view draws in its context, one row each.
inline constexpr SeriesMeaningRow SeriesMeanings[] = {
    {SeriesContext::MonthTrendFof2, Chart::Chart1, 0, {"fof2 наблюдаемая", "МГц"}, Stored::Float},
    {SeriesContext::MonthTrendFof2, Chart::Chart1, 1, {"fof2 модель", "МГц"}, Stored::Float},
    {SeriesContext::MonthTrendFof2, Chart::Chart2, 0, {"fof2 наблюдаемая", "МГц"}, Stored::Float},
    {SeriesContext::MonthTrendFof2, Chart::Chart2, 1, {"fof2 регрессия", "МГц"}, Stored::Double},
    {SeriesContext::MonthTrendFof2, Chart::Chart3, 0, {"Dfof2 отклонение", "кГц"}, Stored::Double},
    {SeriesContext::MonthTrendFof2,
     Chart::Chart3,
     1,
     {"Dfof2 линейный тренд", "кГц"},
     Stored::Double},
    {SeriesContext::MonthTrendFof2, Chart::Chart3, 2, {"Dfof2 сглаженное", "кГц"}, Stored::Double},
    {SeriesContext::MonthTrendNe, Chart::Chart1, 0, {"fof2 наблюдаемая", "МГц"}, Stored::Float},
    {SeriesContext::MonthTrendNe, Chart::Chart1, 1, {"fof2 модель", "МГц"}, Stored::Float},
    {SeriesContext::MonthTrendNe, Chart::Chart2, 0, {"Ne наблюдаемая", "см⁻³"}, Stored::Float},
    {SeriesContext::MonthTrendNe, Chart::Chart2, 1, {"Ne регрессия", "см⁻³"}, Stored::Double},
    {SeriesContext::MonthTrendNe, Chart::Chart3, 0, {"Dfof2 отклонение", "кГц"}, Stored::Double},
    {SeriesContext::MonthTrendNe,
     Chart::Chart3,
     1,
     {"Dfof2 линейный тренд", "кГц"},
     Stored::Double},
    {SeriesContext::MonthTrendNe, Chart::Chart3, 2, {"Dfof2 сглаженное", "кГц"}, Stored::Double},
    {SeriesContext::YearOverview,
     Chart::Chart1,
     0,
     {"значение суточной записи", ""},
     Stored::Integer},
    {SeriesContext::YearOverview, Chart::Chart1, 1, {"значение станции × 100", ""}, Stored::Double},
    {SeriesContext::FitQualityR2, Chart::Chart4, 0, {"R2 регрессии Ne", ""}, Stored::Float},
    {SeriesContext::FitQualityR2, Chart::Chart4, 1, {"R2 регрессии fof2", ""}, Stored::Float},
    {SeriesContext::FitQualityCorr, Chart::Chart4, 0, {"Corr регрессии Ne", ""}, Stored::Float},
    {SeriesContext::FitQualityCorr, Chart::Chart4, 1, {"Corr регрессии fof2", ""}, Stored::Float},
};

struct AxisMeaningRow {
  SeriesContext context;
  Chart chart;
  SeriesMeaning x;  // the x of every series of the chart
  Stored stored;    // of the x
};

inline constexpr AxisMeaningRow AxisMeanings[] = {
    {SeriesContext::MonthTrendFof2, Chart::Chart1, {"год", ""}, Stored::Integer},
    {SeriesContext::MonthTrendFof2, Chart::Chart2, {"F10,7", ""}, Stored::Float},
    {SeriesContext::MonthTrendFof2, Chart::Chart3, {"год", ""}, Stored::Integer},
    {SeriesContext::MonthTrendNe, Chart::Chart1, {"год", ""}, Stored::Integer},
    {SeriesContext::MonthTrendNe, Chart::Chart2, {"F10,7", ""}, Stored::Float},
    {SeriesContext::MonthTrendNe, Chart::Chart3, {"год", ""}, Stored::Integer},
    {SeriesContext::YearOverview, Chart::Chart1, {"день года", ""}, Stored::Integer},
    {SeriesContext::FitQualityR2, Chart::Chart4, {"месяц", ""}, Stored::Integer},
    {SeriesContext::FitQualityCorr, Chart::Chart4, {"месяц", ""}, Stored::Integer},
};

// What a series shows in a context, or nullptr when that view does not draw it.
const SeriesMeaning* SeriesMeaningOf(SeriesContext context, Chart chart, int index);
// What the x of a chart's series is in a context, or nullptr when that view does not draw it.
const SeriesMeaning* AxisMeaningOf(SeriesContext context, Chart chart);
// The type a view stored a series' values in, and the x of its chart; Double (a value's own
// shortest text) when the view does not draw it.
Stored StoredValuesOf(SeriesContext context, Chart chart, int index);
Stored StoredXOf(SeriesContext context, Chart chart);
// "name, unit", or the name alone for a pure number: "fof2 наблюдаемая, МГц".
std::string MeaningText(const SeriesMeaning& meaning);
// The x of a chart's series as a header names it: MeaningText of its axis meaning, Chart2's the
// study's solar index (F10,7 unless study.conf names another). Empty when the view of `context`
// does not draw the chart.
std::string AxisMeaningText(SeriesContext context, Chart chart, SolarIndex index);

// The row of a chart's series, or nullptr when the chart has no series of that index.
const SeriesInfo* FindSeries(Chart chart, int index);

// The rows of one chart, in index order.
std::span<const SeriesInfo> SeriesOf(Chart chart);

}  // namespace fof2
