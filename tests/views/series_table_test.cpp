// The series table the window and the batch tables share, and the order of a series' points.
#include "views/series_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "views/sorted_points.h"

namespace fof2 {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The views address a chart's series by index from 0 without holes, and both front ends size
// their stores by the table.
TEST(SeriesTable, EachChartsSeriesAreNumberedFromZeroAndFoundByChartAndIndex) {
  const int expectedCounts[] = {2, 2, 3, 2};
  std::set<std::string> names;
  for (int c = 0; c < 4; ++c) {
    const Chart chart = static_cast<Chart>(c);
    SCOPED_TRACE(ChartName(chart));
    const auto rows = SeriesOf(chart);
    ASSERT_EQ(static_cast<int>(rows.size()), expectedCounts[c]);
    for (int i = 0; i < expectedCounts[c]; ++i) {
      EXPECT_EQ(rows[i].chart, chart);
      EXPECT_EQ(rows[i].index, i);
      EXPECT_EQ(FindSeries(chart, i), &rows[i]);
      names.insert(rows[i].layoutName);
    }
    EXPECT_EQ(FindSeries(chart, -1), nullptr);
    EXPECT_EQ(FindSeries(chart, expectedCounts[c]), nullptr);
  }
  EXPECT_EQ(names.size(), std::size(SeriesTable));
  EXPECT_EQ(MaxSeriesPerChart, 3);
}

struct OrderCase {
  const char* name;
  std::vector<double> xs;  // inserted in this order; point k is tagged k
  std::vector<int> order;  // the tags as the series holds them
};

// A point of equal x goes after the earlier ones; a NaN x after every other, also when the
// finite point comes later; -0 and +0 are the same x.
TEST(SortedPoints, AscendingXWithEqualXInArrivalOrderAndNaNLast) {
  const OrderCase cases[] = {
      {"ascending", {1, 2, 3}, {0, 1, 2}},
      {"descending", {3, 2, 1}, {2, 1, 0}},
      {"ties keep arrival order", {2, 1, 2, 2, 1}, {1, 4, 0, 2, 3}},
      {"signed zeros tie", {0.0, -0.0, 0.0}, {0, 1, 2}},
      {"NaN after all", {NaN, 5, -Inf, Inf}, {2, 1, 3, 0}},
      {"NaNs in arrival order", {NaN, 1, NaN, 0}, {3, 1, 0, 2}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<double, int>> points;
    for (std::size_t k = 0; k < c.xs.size(); ++k) {
      InsertByX(points, c.xs[k], std::pair{c.xs[k], static_cast<int>(k)},
                [](const std::pair<double, int>& p) { return p.first; });
    }
    std::vector<int> tags;
    for (const auto& p : points) tags.push_back(p.second);
    EXPECT_EQ(tags, c.order);
  }
}

}  // namespace
}  // namespace fof2
