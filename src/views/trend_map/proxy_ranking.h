// Which proxy leaves the most coherent trend (Laštovička 2024): per model and proxy, the median
// r2 over the map's cells, the share of cells with a significant trend and, with a split span,
// the share whose trend has one sign in both halves.
#pragma once

#include <string>
#include <vector>

#include "views/trend_map/trend_map.h"

namespace fof2 {

struct ProxyRanking {
  std::size_t model = 0;  // places in the map's request
  std::size_t proxy = 0;
  int cells = 0;                           // the cells of this proxy and model
  int analysed = 0;                        // those without an error
  double medianR2 = NotAvailable;          // over the analysed cells with an r2
  int significant = 0;                     // analysed cells with IsSignificant
  double significantShare = NotAvailable;  // significant / analysed
  int compared = 0;                        // cells with a slope in both halves
  int oneSign = 0;                         // those whose two slopes have one sign (nonzero)
  double oneSignShare = NotAvailable;      // oneSign / compared; without a split not available
};

// Per model in the request's order; within a model the proxies from the highest median r2 down
// (not available last), equal ones in the request's order.
std::vector<ProxyRanking> RankProxies(const TrendMap& map);

}  // namespace fof2
