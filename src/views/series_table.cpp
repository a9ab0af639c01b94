// Looking up the series table.
#include "views/series_table.h"

#include <algorithm>

namespace fof2 {

const SeriesInfo* FindSeries(Chart chart, int index) {
  for (const SeriesInfo& s : SeriesTable) {
    if (s.chart == chart && s.index == index) return &s;
  }
  return nullptr;
}

std::span<const SeriesInfo> SeriesOf(Chart chart) {
  const auto first = std::find_if(std::begin(SeriesTable), std::end(SeriesTable),
                                  [chart](const SeriesInfo& s) { return s.chart == chart; });
  const auto last = std::find_if(first, std::end(SeriesTable),
                                 [chart](const SeriesInfo& s) { return s.chart != chart; });
  return {first, last};
}

}  // namespace fof2
