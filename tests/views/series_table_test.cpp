// The series table the window and the batch tables share, and the order of a series' points.
#include "views/series_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/archive_paths.h"
#include "data/startup_tables.h"
#include "support/record_bytes.h"
#include "view_test_support.h"
#include "views/fit_quality.h"
#include "views/month_trend.h"
#include "views/recording_sink.h"
#include "views/sorted_points.h"
#include "views/year_overview.h"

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

// Every series a view draws in its context has a name and the x of its chart has one, and no
// meaning is listed for a series the view leaves empty: the views themselves say which they draw.
TEST(SeriesMeanings, NameExactlyTheSeriesEachViewDraws) {
  const std::vector<MedianRecord> records = {
      {1950, 100.0f, 7.0f}, {1960, 150.0f, 9.0f}, {1970, 120.0f, 8.0f}};
  RegressionTable tables;
  tables.A.fill(0.04f);
  tables.B.fill(3.0f);
  tables.R2.fill(0.5f);
  tables.Corr.fill(0.7f);
  RegressionTable neTables = tables;
  neTables.A.fill(5000.0f);
  neTables.B.fill(100000.0f);

  test::TempDir archive;
  const ArchiveRoots roots{archive.path().string(), archive.path().string()};
  DailyRecord day;
  day.Year = 1960;
  day.Month = 3;
  day.Day = 1;
  day.OverviewValue = 40;
  test::WriteFile(DailyRecordPath(roots, 1960, 3, 1), test::EncodedRecord(day));
  test::WriteFile(StationFilePath(roots, 1960), "1960 3 1 5.2\n");

  const struct {
    SeriesContext context;
    std::function<void(ChartSink&)> draw;
  } views[] = {
      {SeriesContext::MonthTrendFof2,
       [&](ChartSink& sink) {
         DrawMonthTrend(ComputeMonthTrend(records, neTables, tables, {}), sink);
       }},
      {SeriesContext::MonthTrendNe,
       [&](ChartSink& sink) {
         DrawMonthTrend(
             ComputeMonthTrend(records, neTables, tables, {.regression = Regression::Ne}), sink);
       }},
      {SeriesContext::YearOverview, [&](ChartSink& sink) { BuildYearOverview(sink, roots, 1960); }},
      {SeriesContext::FitQualityR2,
       [&](ChartSink& sink) { BuildFitQuality(sink, neTables, tables, FitQuantity::R2); }},
      {SeriesContext::FitQualityCorr,
       [&](ChartSink& sink) { BuildFitQuality(sink, neTables, tables, FitQuantity::Corr); }},
  };
  for (const auto& view : views) {
    SCOPED_TRACE(static_cast<int>(view.context));
    RecordingSink sink;
    view.draw(sink);
    std::set<std::pair<Chart, int>> drawn;
    for (const ChartOp& op : sink.ops) {
      if (const auto* point = std::get_if<PointOp>(&op))
        drawn.insert({point->chart, point->series});
    }
    ASSERT_FALSE(drawn.empty());
    for (const SeriesInfo& series : SeriesTable) {
      SCOPED_TRACE(series.layoutName);
      const SeriesMeaning* y = SeriesMeaningOf(view.context, series.chart, series.index);
      EXPECT_EQ(y != nullptr, drawn.contains({series.chart, series.index}));
      if (y == nullptr) continue;
      EXPECT_STRNE(y->name, "");
      ASSERT_NE(AxisMeaningOf(view.context, series.chart), nullptr);
    }
  }
  // The names are as a legend or a CSV header shows them.
  EXPECT_EQ(MeaningText(*SeriesMeaningOf(SeriesContext::MonthTrendNe, Chart::Chart2, 0)),
            "Ne наблюдаемая, см⁻³");
  EXPECT_EQ(MeaningText(*SeriesMeaningOf(SeriesContext::FitQualityR2, Chart::Chart4, 1)),
            "R2 регрессии fof2");
  // The x as a header names it: Chart2's by the study's index, nothing for a chart not drawn.
  const struct {
    SeriesContext context;
    Chart chart;
    SolarIndex index;
    const char* x;
  } axes[] = {
      {SeriesContext::MonthTrendFof2, Chart::Chart2, SolarIndex::F107, "F10,7"},
      {SeriesContext::MonthTrendNe, Chart::Chart2, SolarIndex::Sunspots, "SN"},
      {SeriesContext::MonthTrendFof2, Chart::Chart3, SolarIndex::Sunspots, "год"},
      {SeriesContext::YearOverview, Chart::Chart1, SolarIndex::F107, "день года"},
      {SeriesContext::YearOverview, Chart::Chart2, SolarIndex::F107, ""},
      {SeriesContext::FitQualityCorr, Chart::Chart1, SolarIndex::F107, ""},
  };
  for (const auto& axis : axes) {
    SCOPED_TRACE(axis.x);
    EXPECT_EQ(AxisMeaningText(axis.context, axis.chart, axis.index), axis.x);
  }
}

// Each view as it draws the shipped sample and its archive.
RecordingSink DrawSample(SeriesContext context) {
  const std::string sample = FOF2_SOURCE_DIR "/sample";
  const StartupTables tables = LoadStartupTables(sample);
  RecordingSink sink;
  switch (context) {
    case SeriesContext::MonthTrendFof2:
    case SeriesContext::MonthTrendNe:
      BuildMonthTrend(sink, sample, tables.NeTable, tables.F2Table,
                      {.regression = context == SeriesContext::MonthTrendNe ? Regression::Ne
                                                                            : Regression::Fof2});
      break;
    case SeriesContext::FitQualityR2:
    case SeriesContext::FitQualityCorr:
      BuildFitQuality(sink, tables.NeTable, tables.F2Table,
                      context == SeriesContext::FitQualityR2 ? FitQuantity::R2 : FitQuantity::Corr);
      break;
    case SeriesContext::YearOverview:
      BuildYearOverview(sink, {sample + "/archive/drive_f", sample + "/archive/drive_d"}, 1960);
      break;
  }
  return sink;
}

bool IsWidenedFloat(double value) {
  return std::isnan(value) || static_cast<double>(static_cast<float>(value)) == value;
}

// The CSV prints each value by the shortest text of the type the table states, so the statement
// must hold: an integer or a 32-bit store is one (its shortest text then reads back to it), and a
// series said to be a double holds a value no float holds (the shortest float text would change
// it).
TEST(SeriesMeanings, StateTheTypeTheViewsStoredTheirValuesIn) {
  const SeriesContext contexts[] = {SeriesContext::MonthTrendFof2, SeriesContext::MonthTrendNe,
                                    SeriesContext::YearOverview, SeriesContext::FitQualityR2,
                                    SeriesContext::FitQualityCorr};
  for (const SeriesContext context : contexts) {
    SCOPED_TRACE(static_cast<int>(context));
    std::set<std::pair<Chart, int>> beyondFloat;
    for (const ChartOp& op : DrawSample(context).ops) {
      const auto* point = std::get_if<PointOp>(&op);
      if (point == nullptr) continue;
      const std::pair<Stored, double> values[] = {
          {StoredXOf(context, point->chart), point->x},
          {StoredValuesOf(context, point->chart, point->series), point->y}};
      for (const auto& [stored, value] : values) {
        switch (stored) {
          case Stored::Integer:
            EXPECT_EQ(std::trunc(value), value) << ChartName(point->chart) << " " << value;
            break;
          case Stored::Float:
            EXPECT_TRUE(IsWidenedFloat(value)) << ChartName(point->chart) << " " << value;
            break;
          case Stored::Double:
            if (!IsWidenedFloat(value)) beyondFloat.insert({point->chart, point->series});
            break;
        }
      }
    }
    for (const SeriesMeaningRow& row : SeriesMeanings) {
      if (row.context == context && row.stored == Stored::Double) {
        EXPECT_TRUE(beyondFloat.contains({row.chart, row.index})) << row.y.name << ": all floats";
      }
    }
  }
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
