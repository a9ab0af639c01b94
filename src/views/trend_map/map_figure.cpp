// The panels of the map figures and their colour scales.
#include "views/trend_map/map_figure.h"

#include <algorithm>
#include <cmath>

#include "text/messages.h"

namespace fof2 {

namespace {

// The largest magnitude of the values, so that 0 sits at the scale's centre; 1 when none.
double SymmetricLimit(std::span<const double> values) {
  double limit = 0;
  for (const double v : values) {
    if (std::isfinite(v)) limit = std::max(limit, std::fabs(v));
  }
  return limit > 0 ? limit : 1;
}

Colour Rgb(double r, double g, double b) {
  const auto byte = [](double v) {
    return static_cast<Colour>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  return byte(r) | byte(g) << 8 | byte(b) << 16;
}

std::string MeasureTitle(MapMeasure measure) {
  switch (measure) {
    case MapMeasure::Slope:
      return std::string(Tr("тренд, кГц/год"));
    case MapMeasure::SlopePercent:
      return std::string(Tr("тренд, %/год"));
    case MapMeasure::R2:
      return "R2";
    case MapMeasure::P:
      return std::string(Tr("p тренда"));
  }
  return {};
}

}  // namespace

double MeasureOf(const CellTrend& cell, MapMeasure measure) {
  if (!cell.error.empty()) return NotAvailable;
  switch (measure) {
    case MapMeasure::Slope:
      return cell.trend.ols.slope;
    case MapMeasure::SlopePercent:
      return cell.slopePercent;
    case MapMeasure::R2:
      return cell.fit.r2;
    case MapMeasure::P:
      return cell.trend.ols.p;
  }
  return NotAvailable;
}

HeatMapPanel TrendMapPanel(const TrendMap& map, std::size_t proxy, std::size_t model,
                           MapMeasure measure) {
  const TrendMapRequest& request = map.request;
  HeatMapPanel panel;
  panel.title = TrFormat(
      "{1}, модель {2}: {3}",
      {request.proxies[proxy], Describe(request.models[model]).name, MeasureTitle(measure)});
  panel.xTitle = std::string(Tr("местное время, ч"));
  panel.yTitle = std::string(Tr("период"));
  panel.scaleTitle = MeasureTitle(measure);
  for (const int hour : request.hours) panel.xs.push_back(hour);
  for (std::size_t t = 0; t < request.periods.size(); ++t) {
    panel.ys.push_back(static_cast<double>(t));
    panel.rowNames.emplace_back(MapPeriods()[static_cast<std::size_t>(request.periods[t])].name);
    for (std::size_t h = 0; h < request.hours.size(); ++h) {
      const CellTrend& cell = map.At(proxy, model, t, h).whole;
      panel.values.push_back(MeasureOf(cell, measure));
      // The marks belong to the trend's maps; on r2's they would hide its colours.
      const bool trendMap = measure == MapMeasure::Slope || measure == MapMeasure::SlopePercent;
      panel.marked.push_back(trendMap && IsSignificant(cell) ? 1 : 0);
    }
  }
  panel.diverging = measure == MapMeasure::Slope || measure == MapMeasure::SlopePercent;
  if (panel.diverging) {
    panel.high = SymmetricLimit(panel.values);
    panel.low = -panel.high;
  } else if (measure == MapMeasure::R2) {
    // From the lowest r2 down to a tenth, so that the high r2 of solar fits still differ.
    double lowest = 1;
    for (const double v : panel.values) {
      if (std::isfinite(v)) lowest = std::min(lowest, v);
    }
    panel.low = std::clamp(std::floor(lowest * 10) / 10, 0.0, 0.9);
    panel.high = 1;
  } else {
    panel.low = 0;
    panel.high = 1;
  }
  return panel;
}

std::vector<HeatMapPanel> TrendMapPanels(const TrendMap& map) {
  std::vector<HeatMapPanel> panels;
  for (std::size_t p = 0; p < map.request.proxies.size(); ++p) {
    for (std::size_t m = 0; m < map.request.models.size(); ++m) {
      panels.push_back(TrendMapPanel(map, p, m, MapMeasure::Slope));
      panels.push_back(TrendMapPanel(map, p, m, MapMeasure::R2));
    }
  }
  return panels;
}

std::vector<IntervalChart> ProxyTrendCharts(const TrendMap& map, std::size_t period,
                                            std::size_t hour) {
  const TrendMapRequest& request = map.request;
  std::vector<IntervalChart> charts;
  for (std::size_t m = 0; m < request.models.size(); ++m) {
    IntervalChart chart;
    chart.title = TrFormat("модель {1}, {2}, {3} ч: тренд по индексам",
                           {Describe(request.models[m]).name,
                            MapPeriods()[static_cast<std::size_t>(request.periods.at(period))].name,
                            std::to_string(request.hours.at(hour))});
    chart.yTitle = MeasureTitle(MapMeasure::Slope);
    for (std::size_t p = 0; p < request.proxies.size(); ++p) {
      const CellTrend& cell = map.At(p, m, period, hour).whole;
      chart.names.push_back(request.proxies[p]);
      chart.values.push_back(MeasureOf(cell, MapMeasure::Slope));
      chart.lows.push_back(cell.error.empty() ? cell.trend.serial.ciLow : NotAvailable);
      chart.highs.push_back(cell.error.empty() ? cell.trend.serial.ciHigh : NotAvailable);
      chart.marked.push_back(IsSignificant(cell) ? 1 : 0);
    }
    charts.push_back(std::move(chart));
  }
  return charts;
}

HeatMapPanel TrendSpanPanel(std::span<const TrendSpanRow> rows, const TrendSpanRequest& request) {
  HeatMapPanel panel;
  panel.title = TrFormat(
      "{1}, модель {2}, {3}, {4} ч: тренд на каждом отрезке лет",
      {request.proxy, Describe(request.model).name,
       MapPeriods()[static_cast<std::size_t>(request.period)].name, std::to_string(request.hour)});
  panel.xTitle = std::string(Tr("первый год"));
  panel.yTitle = std::string(Tr("последний год"));
  panel.scaleTitle = MeasureTitle(MapMeasure::Slope);
  for (const TrendSpanRow& row : rows) {
    panel.xs.push_back(row.firstYear);
    panel.ys.push_back(row.lastYear);
  }
  for (auto* keys : {&panel.xs, &panel.ys}) {
    std::sort(keys->begin(), keys->end());
    keys->erase(std::unique(keys->begin(), keys->end()), keys->end());
  }
  panel.values.assign(panel.xs.size() * panel.ys.size(), NotAvailable);
  panel.marked.assign(panel.values.size(), 0);
  for (const TrendSpanRow& row : rows) {
    const auto x = static_cast<std::size_t>(
        std::lower_bound(panel.xs.begin(), panel.xs.end(), row.firstYear) - panel.xs.begin());
    const auto y = static_cast<std::size_t>(
        std::lower_bound(panel.ys.begin(), panel.ys.end(), row.lastYear) - panel.ys.begin());
    panel.values[y * panel.xs.size() + x] = MeasureOf(row.cell, MapMeasure::Slope);
    panel.marked[y * panel.xs.size() + x] = IsSignificant(row.cell) ? 1 : 0;
  }
  panel.high = SymmetricLimit(panel.values);
  panel.low = -panel.high;
  return panel;
}

Colour ScaleColour(const HeatMapPanel& panel, double value) {
  if (!std::isfinite(value)) return Rgb(0.85, 0.85, 0.85);
  const double t = std::clamp((value - panel.low) / (panel.high - panel.low), 0.0, 1.0);
  if (!panel.diverging) return Rgb(1 - 0.85 * t, 1 - 0.7 * t, 1 - 0.35 * t);
  // Blue (0.13, 0.40, 0.67) at the low end, white at the centre, red (0.70, 0.09, 0.17) high.
  if (t < 0.5) {
    const double s = t / 0.5;
    return Rgb(0.13 + 0.87 * s, 0.40 + 0.60 * s, 0.67 + 0.33 * s);
  }
  const double s = (t - 0.5) / 0.5;
  return Rgb(1 - 0.30 * s, 1 - 0.91 * s, 1 - 0.83 * s);
}

}  // namespace fof2
