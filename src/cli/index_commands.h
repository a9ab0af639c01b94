// The monthly table of the daily indices as the indices command prints it.
#pragma once

#include <string>

#include "data/indices/monthly_index_means.h"

namespace fof2 {

// The monthly table as CSV ("year,month,NAME,NAME_days,…"), or with `aligned` as right-aligned
// columns with "-" for a month without a mean.
std::string MonthlyIndexText(const MonthlyIndexMeans& means, bool aligned);

}  // namespace fof2
