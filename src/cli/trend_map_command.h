// What trend-map and trend-span share: the summary and span tables, the years, the output.
#pragma once

#include <span>
#include <string>

#include "cli/invocation.h"
#include "views/trend_map/proxy_ranking.h"
#include "views/trend_map/trend_map.h"
#include "views/trend_map/trend_span.h"

namespace fof2 {

// The readable summary: per proxy and model the periods × hours with their marks of significant
// trends and the median R2, then the proxy ranking of each model.
std::string TrendMapSummary(const TrendMap& map);

// The readable table of the spans: one line each, * marking a significant trend.
std::string TrendSpanTable(std::span<const TrendSpanRow> rows, const TrendSpanRequest& request);

// The hourly medians and indices of the working directory after the -C directories, kept by
// --min-count and --min-days.
TrendMapInputs ReadMapInputsOf(const Invocation& invocation);

// The threads a map or span is computed on: as many as the machine runs at once.
unsigned MapWorkers();

// The years a map or span takes: --years, else the span of the folder's study.conf, else the
// years of the hourly medians.
YearSpan MapYears(const Invocation& invocation, const TrendMapInputs& inputs);

// The map, or the spans, the invocation asks for, from the working directory after its -C
// directories; throws what RunTrendMap and RunTrendSpan report.
TrendMap ComputeTrendMapOf(const Invocation& invocation);
struct TrendSpans {
  TrendSpanRequest request;
  std::vector<TrendSpanRow> rows;
};
TrendSpans ComputeTrendSpansOf(const Invocation& invocation);

}  // namespace fof2
