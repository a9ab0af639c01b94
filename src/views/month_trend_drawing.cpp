// The month trend view's chart operations, issued from its computed value in the view's order.
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "views/month_trend.h"
#include "views/trend_charts.h"

namespace fof2 {

void DrawMonthTrend(const MonthTrend& trend, ChartSink& sink) {
  ClearTrendCharts(sink);
  for (const std::string& warning : trend.warnings) sink.Warn(warning);
  if (!trend.leftOutWarning.empty()) sink.Warn(trend.leftOutWarning);

  // A record whose model or deviation failed has the points before that value, then the error.
  for (std::size_t k = 0; k < trend.records.size(); ++k) {
    const double year = trend.records[k].Year;
    sink.AddPoint(Chart::Chart1, 0, year, trend.records[k].Fof2, "", Blue);
    if (k >= trend.models.size()) break;
    sink.AddPoint(Chart::Chart1, 1, year, trend.models[k], "", Red);
    if (k >= trend.deviationsKhz.size()) break;
    sink.AddPoint(Chart::Chart3, 0, year, trend.deviationsKhz[k], "", Blue);
  }

  if (trend.line && trend.smoothing) {
    const YearSpan& span = trend.selection.study.years;
    const std::vector<double>& smoothKhz = trend.smoothing->smoothKhz;
    for (std::size_t i = 0; i < smoothKhz.size(); ++i)
      sink.AddPoint(Chart::Chart3, 2, span.first + static_cast<int>(i), smoothKhz[i], "", Green);
    sink.AddPoint(Chart::Chart3, 1, span.first, trend.line->firstKhz, "", Red);
    sink.AddPoint(Chart::Chart3, 1, span.last, trend.line->lastKhz, "", Red);
    sink.SetTitle(Chart::Chart3, trend.line->title);
  }

  for (std::size_t k = 0; k < trend.scatter.size(); ++k)
    sink.AddPoint(Chart::Chart2, 0, trend.records[k].F107, trend.scatter[k], "", Blue);
  if (trend.scatterLine) {
    const ScatterLine& line = *trend.scatterLine;
    sink.AddPoint(Chart::Chart2, 1, line.fromX, line.fromY, "", Red);
    sink.AddPoint(Chart::Chart2, 1, line.toX, line.toY, "", Red);
    sink.SetTitle(Chart::Chart2, line.title);
  }

  if (trend.error) std::rethrow_exception(trend.error);
}

}  // namespace fof2
