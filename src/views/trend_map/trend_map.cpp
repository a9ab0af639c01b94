// Every cell of the map, in parallel; each cell is independent of the others.
#include "views/trend_map/trend_map.h"

#include <stdexcept>

#include "text/messages.h"
#include "views/trend_map/parallel_cells.h"

namespace fof2 {

void CheckTrendMapRequest(const TrendMapInputs& inputs, const TrendMapRequest& request) {
  for (const std::string& proxy : request.proxies) {
    if (inputs.Index(proxy) == nullptr) {
      throw std::invalid_argument(TrFormat("no index '{1}' in the study's indices", {proxy}));
    }
  }
  for (const RegressionModel model : request.models) {
    if (model == RegressionModel::Ap && inputs.Index(ApIndexName) == nullptr) {
      throw std::invalid_argument(
          std::string(Tr("the ap model needs the Ap index, which the study lacks")));
    }
  }
  const auto periodCount = static_cast<int>(MapPeriods().size());
  for (const int period : request.periods) {
    if (period < 0 || period >= periodCount)
      throw std::invalid_argument(std::string(Tr("no such period")));
  }
  for (const int hour : request.hours) {
    if (hour < 0 || hour > 23) throw std::invalid_argument(std::string(Tr("no such hour")));
  }
  if (request.split &&
      (*request.split <= request.years.first || *request.split > request.years.last)) {
    throw std::invalid_argument(
        TrFormat("the split year {1} leaves no year on one side of {2}",
                 {std::to_string(*request.split), YearSpanText(request.years)}));
  }
}

YearSpan FirstHalf(YearSpan years, int split) { return {years.first, split - 1}; }
YearSpan SecondHalf(YearSpan years, int split) { return {split, years.last}; }

bool IsSignificant(const CellTrend& cell) {
  const SerialCorrelation& serial = cell.trend.serial;
  return IsAvailable(serial.ciLow) && IsAvailable(serial.ciHigh) &&
         (serial.ciLow > 0 || serial.ciHigh < 0);
}

const TrendMapCell& TrendMap::At(std::size_t proxy, std::size_t model, std::size_t period,
                                 std::size_t hour) const {
  const std::size_t place =
      ((proxy * request.models.size() + model) * request.periods.size() + period) *
          request.hours.size() +
      hour;
  return cells.at(place);
}

TrendMap ComputeTrendMap(const TrendMapInputs& inputs, const TrendMapRequest& request) {
  CheckTrendMapRequest(inputs, request);
  TrendMap map;
  map.request = request;
  for (std::size_t p = 0; p < request.proxies.size(); ++p) {
    for (std::size_t m = 0; m < request.models.size(); ++m) {
      for (std::size_t t = 0; t < request.periods.size(); ++t) {
        for (std::size_t h = 0; h < request.hours.size(); ++h) {
          map.cells.push_back({p, m, t, h, {}, {}});
        }
      }
    }
  }
  const MonthlySeries* ap = inputs.Index(ApIndexName);
  ForEachInParallel(map.cells.size(), request.workers, [&](std::size_t i) {
    TrendMapCell& cell = map.cells[i];
    const RegressionModel model = request.models[cell.model];
    const MonthlySeries& proxy = *inputs.Index(request.proxies[cell.proxy]);
    const MapPeriod& period = MapPeriods()[static_cast<std::size_t>(request.periods[cell.period])];
    const int hour = request.hours[cell.hour];
    const MonthlySeries* apSeries = model == RegressionModel::Ap ? ap : nullptr;
    cell.whole = AnalyseCell(
        model, CellPoints(inputs.medians, proxy, apSeries, period, hour, request.years));
    if (request.split) {
      for (const YearSpan half :
           {FirstHalf(request.years, *request.split), SecondHalf(request.years, *request.split)}) {
        cell.halves.push_back(
            AnalyseCell(model, CellPoints(inputs.medians, proxy, apSeries, period, hour, half)));
      }
    }
  });
  return map;
}

}  // namespace fof2
