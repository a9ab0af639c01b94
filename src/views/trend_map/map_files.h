// The trend map's inputs read from a study folder: hourly_medians.csv and the monthly values of
// the daily indices in indices.csv.
#pragma once

#include <string>
#include <vector>

#include "views/trend_map/map_inputs.h"

namespace fof2 {

// `minCount`: the least days of an hourly median that is taken; `minDays`: the least days with a
// value of an index month that has one. Throws FileError naming the file that is missing, bad or
// empty.
TrendMapInputs ReadTrendMapInputs(const std::string& directory, int minCount, int minDays);

// The proxies a map takes when none are named: the solar indices of the inputs in the order
// f107obs, f107adj, f107p, f30, f15, f8, f3_2, sn, mgii, then the others in theirs; never Ap.
std::vector<std::string> DefaultProxies(const TrendMapInputs& inputs);

}  // namespace fof2
