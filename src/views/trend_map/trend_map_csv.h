// The tidy CSV of the trend map (one row per cell) and of the trend spans (one row per span):
// numbers in their shortest round-trip form, empty where a model lacks a coefficient or a
// quantity is not available; an error quoted as CSV quotes a field. Independent of the locale.
#pragma once

#include <span>
#include <string>

#include "views/trend_map/trend_map.h"
#include "views/trend_map/trend_span.h"

namespace fof2 {

// "proxy,model,period,hour,n,first_year,…,years_to_detect,error" and a row per cell, each line
// ending in "\n".
std::string TrendMapCsv(const TrendMap& map);

// "first_year,last_year,n,slope,…,r2,error" and a row per span.
std::string TrendSpanCsv(std::span<const TrendSpanRow> rows);

// The shortest text that reads back as the same double; "" for a NaN.
std::string ShortestNumber(double value);

}  // namespace fof2
