// Tests of the fit-quality view and of the clearing of the trend charts.
#include "views/fit_quality.h"

#include <gtest/gtest.h>

#include <vector>

#include "view_test_support.h"
#include "views/recording_sink.h"
#include "views/trend_charts.h"

namespace fof2 {
namespace {

using test::Point;

// Distinct entries per table and quantity, negative correlations and a month left at 0 included.
void FillTables(RegressionTable& ne, RegressionTable& f2) {
  for (int i = 0; i < 12; ++i) {
    ne.A[i] = 1000.0f + i;
    ne.B[i] = 2000.0f + i;
    ne.R2[i] = 0.5f + i / 64.0f;
    ne.Corr[i] = -0.25f - i / 32.0f;
    f2.A[i] = 0.03f;
    f2.B[i] = 3.0f;
    f2.R2[i] = 0.75f + i / 128.0f;
    f2.Corr[i] = 0.875f - i / 16.0f;
  }
  f2.R2[11] = 0.0f;  // a table file without a December line
  f2.Corr[11] = 0.0f;
}

TEST(FitQuality, DrawsTwelveAlternatingPointsPerTableForTheChosenQuantity) {
  RegressionTable ne, f2;
  FillTables(ne, f2);
  for (const FitQuantity quantity : {FitQuantity::R2, FitQuantity::Corr}) {
    const bool r2 = quantity == FitQuantity::R2;
    SCOPED_TRACE(r2);
    RecordingSink sink;
    BuildFitQuality(sink, ne, f2, quantity);
    std::vector<ChartOp> expected = {ClearOp{Chart::Chart4, 0}, ClearOp{Chart::Chart4, 1}};
    for (int i = 0; i < 12; ++i) {
      expected.push_back(Point(Chart::Chart4, 0, i + 1, r2 ? ne.R2[i] : ne.Corr[i], Blue));
      expected.push_back(Point(Chart::Chart4, 1, i + 1, r2 ? f2.R2[i] : f2.Corr[i], Red));
    }
    test::ExpectOps(sink.ops, expected);
  }
}

TEST(TrendCharts, ClearsTheSevenSeriesInOrderAndNothingElse) {
  RecordingSink sink;
  ClearTrendCharts(sink);
  test::ExpectOps(sink.ops, test::TrendClears());
}

}  // namespace
}  // namespace fof2
