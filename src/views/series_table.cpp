// Looking up the series table.
#include "views/series_table.h"

#include <algorithm>

#include "text/messages.h"

namespace fof2 {

// Answers questions about charts and series by scanning the small constant tables of the header
// from the top and taking the first match. The returned pointers and spans refer to those tables,
// so they stay valid for the whole program and nobody frees them. A lookup without a match gives
// nullptr or a default instead of failing, so callers must test the pointers. The text functions
// build on the lookups and translate each piece through Tr.
const SeriesInfo* FindSeries(Chart chart, int index) {
  for (const SeriesInfo& s : SeriesTable) {
    if (s.chart == chart && s.index == index) return &s;
  }
  return nullptr;
}

const SeriesMeaning* SeriesMeaningOf(SeriesContext context, Chart chart, int index) {
  for (const SeriesMeaningRow& row : SeriesMeanings) {
    if (row.context == context && row.chart == chart && row.index == index) return &row.y;
  }
  return nullptr;
}

const SeriesMeaning* AxisMeaningOf(SeriesContext context, Chart chart) {
  for (const AxisMeaningRow& row : AxisMeanings) {
    if (row.context == context && row.chart == chart) return &row.x;
  }
  return nullptr;
}

Stored StoredValuesOf(SeriesContext context, Chart chart, int index) {
  for (const SeriesMeaningRow& row : SeriesMeanings) {
    if (row.context == context && row.chart == chart && row.index == index) return row.stored;
  }
  return Stored::Double;
}

Stored StoredXOf(SeriesContext context, Chart chart) {
  for (const AxisMeaningRow& row : AxisMeanings) {
    if (row.context == context && row.chart == chart) return row.stored;
  }
  return Stored::Double;
}

std::string MeaningText(const SeriesMeaning& meaning) {
  std::string text(Tr(meaning.name));
  if (*meaning.unit != '\0') (text += ", ") += Tr(meaning.unit);
  return text;
}

std::string AxisMeaningText(SeriesContext context, Chart chart, SolarIndex index) {
  const SeriesMeaning* x = AxisMeaningOf(context, chart);
  // Tested before the Chart2 case, so a context that does not draw Chart2, such as YearOverview,
  // gives an empty text and not the name of a solar index.
  if (x == nullptr) return {};
  if (chart == Chart::Chart2) return std::string(Tr(Describe(index).label));
  return MeaningText(*x);
}

std::span<const SeriesInfo> SeriesOf(Chart chart) {
  const auto first = std::find_if(std::begin(SeriesTable), std::end(SeriesTable),
                                  [chart](const SeriesInfo& s) { return s.chart == chart; });
  // The search stops at the first row of another chart, so the rows of one chart must stand
  // together in SeriesTable. Chart3 starts at row 4 (from 0) and ends before row 7, giving three
  // series. With no row for the chart both ends meet at the table's end and the span is empty.
  const auto last = std::find_if(first, std::end(SeriesTable),
                                 [chart](const SeriesInfo& s) { return s.chart != chart; });
  return {first, last};
}

}  // namespace fof2
