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
  meanings.xStored = StoredXOf(context, chart);
  for (const SeriesInfo& info : SeriesOf(chart)) {
    const SeriesMeaning* y = SeriesMeaningOf(context, chart, info.index);
    if (y == nullptr) continue;
    meanings.series.resize(static_cast<std::size_t>(info.index) + 1);
    meanings.series[static_cast<std::size_t>(info.index)] = {
        Translated(y->name), Translated(y->unit), StoredValuesOf(context, chart, info.index)};
  }
  return meanings;
}

QString FileStemOf(SeriesContext context, Chart chart, int number) {
  // %1 the month with two digits or the year. Chart3, the trend itself, has the shortest name.
  struct Row {
    SeriesContext context;
    Chart chart;
    const char* pattern;
  };
  static constexpr Row Rows[] = {
      {SeriesContext::MonthTrendFof2, Chart::Chart1, "trend-%1-fof2"},
      {SeriesContext::MonthTrendFof2, Chart::Chart2, "trend-%1-regression"},
      {SeriesContext::MonthTrendFof2, Chart::Chart3, "trend-%1"},
      {SeriesContext::MonthTrendNe, Chart::Chart1, "trend-%1-ne-fof2"},
      {SeriesContext::MonthTrendNe, Chart::Chart2, "trend-%1-ne-regression"},
      {SeriesContext::MonthTrendNe, Chart::Chart3, "trend-%1-ne"},
      {SeriesContext::YearOverview, Chart::Chart1, "overview-%1"},
      {SeriesContext::FitQualityR2, Chart::Chart4, "quality-r2"},
      {SeriesContext::FitQualityCorr, Chart::Chart4, "quality-corr"},
  };
  for (const Row& row : Rows) {
    if (row.context != context || row.chart != chart) continue;
    const QString pattern = QLatin1String(row.pattern);
    if (!pattern.contains(QLatin1String("%1"))) return pattern;
    const int width = context == SeriesContext::YearOverview ? 0 : 2;
    return pattern.arg(number, width, 10, QLatin1Char('0'));
  }
  return QLatin1String(ChartName(chart));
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
