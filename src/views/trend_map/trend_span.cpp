// The cell's points are gathered once; each span analyses those of its years.
#include "views/trend_map/trend_span.h"

#include <algorithm>
#include <stdexcept>

#include "text/messages.h"
#include "views/trend_map/parallel_cells.h"
#include "views/trend_map/trend_map.h"

namespace fof2 {

std::vector<TrendSpanRow> ComputeTrendSpans(const TrendMapInputs& inputs,
                                            const TrendSpanRequest& request) {
  TrendMapRequest cell;
  cell.proxies = {request.proxy};
  cell.models = {request.model};
  cell.periods = {request.period};
  cell.hours = {request.hour};
  cell.years = request.years;
  CheckTrendMapRequest(inputs, cell);
  if (request.minYears < 1)
    throw std::invalid_argument(std::string(Tr("the minimum span is 1 year")));

  const MonthlySeries* ap =
      request.model == RegressionModel::Ap ? inputs.Index(ApIndexName) : nullptr;
  const std::vector<RegressionPoint> points = CellPoints(
      inputs.medians, *inputs.Index(request.proxy), ap,
      MapPeriods()[static_cast<std::size_t>(request.period)], request.hour, request.years);
  std::vector<TrendSpanRow> rows;
  for (int first = request.years.first; first <= request.years.last; ++first) {
    for (int last = first + request.minYears - 1; last <= request.years.last; ++last) {
      rows.push_back({first, last, {}});
    }
  }
  ForEachInParallel(rows.size(), request.workers, [&](std::size_t i) {
    TrendSpanRow& row = rows[i];
    // The points are in year order: those of the span are one run of them.
    const auto begin =
        std::lower_bound(points.begin(), points.end(), row.firstYear,
                         [](const RegressionPoint& p, int year) { return p.year < year; });
    const auto end =
        std::upper_bound(begin, points.end(), row.lastYear,
                         [](int year, const RegressionPoint& p) { return year < p.year; });
    row.cell = AnalyseCell(request.model, std::span<const RegressionPoint>(begin, end));
  });
  return rows;
}

}  // namespace fof2
