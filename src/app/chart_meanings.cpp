// The series meanings of a chart as Qt text.
#include "app/chart_meanings.h"

#include <algorithm>

#include "text/messages.h"

namespace fof2 {

namespace {

QString Translated(const char* text) {
  const std::string_view shown = Tr(text);
  return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

}  // namespace

ChartMeanings MeaningsOf(SeriesContext context, Chart chart, SolarIndex index) {
  ChartMeanings meanings;
  meanings.x = QString::fromStdString(AxisMeaningText(context, chart, index));
  for (const SeriesInfo& info : SeriesOf(chart)) {
    const SeriesMeaning* y = SeriesMeaningOf(context, chart, info.index);
    if (y == nullptr) continue;
    meanings.series.resize(static_cast<std::size_t>(info.index) + 1);
    meanings.series[static_cast<std::size_t>(info.index)] = {Translated(y->name),
                                                             Translated(y->unit)};
  }
  return meanings;
}

std::vector<Chart> ChartsOf(SeriesContext context) {
  std::vector<Chart> charts;
  for (const SeriesMeaningRow& row : SeriesMeanings) {
    if (row.context == context &&
        std::find(charts.begin(), charts.end(), row.chart) == charts.end()) {
      charts.push_back(row.chart);
    }
  }
  std::sort(charts.begin(), charts.end());
  return charts;
}

}  // namespace fof2
