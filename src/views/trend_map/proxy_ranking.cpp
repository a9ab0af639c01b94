// Counting over the cells of each proxy and model.
#include "views/trend_map/proxy_ranking.h"

#include <algorithm>

namespace fof2 {

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return NotAvailable;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int Sign(double slope) { return slope > 0 ? 1 : slope < 0 ? -1 : 0; }

}  // namespace

std::vector<ProxyRanking> RankProxies(const TrendMap& map) {
  const TrendMapRequest& request = map.request;
  std::vector<ProxyRanking> ranking;
  for (std::size_t m = 0; m < request.models.size(); ++m) {
    const std::size_t from = ranking.size();
    for (std::size_t p = 0; p < request.proxies.size(); ++p) {
      ProxyRanking rank;
      rank.model = m;
      rank.proxy = p;
      std::vector<double> r2;
      for (std::size_t t = 0; t < request.periods.size(); ++t) {
        for (std::size_t h = 0; h < request.hours.size(); ++h) {
          const TrendMapCell& cell = map.At(p, m, t, h);
          ++rank.cells;
          if (!cell.whole.error.empty()) continue;
          ++rank.analysed;
          if (IsAvailable(cell.whole.fit.r2)) r2.push_back(cell.whole.fit.r2);
          rank.significant += IsSignificant(cell.whole);
          if (cell.halves.size() != 2) continue;
          const double first = cell.halves[0].trend.ols.slope;
          const double second = cell.halves[1].trend.ols.slope;
          if (!IsAvailable(first) || !IsAvailable(second)) continue;
          ++rank.compared;
          rank.oneSign += Sign(first) != 0 && Sign(first) == Sign(second);
        }
      }
      rank.medianR2 = Median(std::move(r2));
      if (rank.analysed > 0)
        rank.significantShare = static_cast<double>(rank.significant) / rank.analysed;
      if (rank.compared > 0) rank.oneSignShare = static_cast<double>(rank.oneSign) / rank.compared;
      ranking.push_back(rank);
    }
    std::stable_sort(ranking.begin() + static_cast<std::ptrdiff_t>(from), ranking.end(),
                     [](const ProxyRanking& a, const ProxyRanking& b) {
                       if (!IsAvailable(b.medianR2)) return IsAvailable(a.medianR2);
                       return IsAvailable(a.medianR2) && a.medianR2 > b.medianR2;
                     });
  }
  return ranking;
}

}  // namespace fof2
