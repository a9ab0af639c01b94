// The month trend as a value: it holds every number its drawing shows, and an error keeps the
// values before it, its own type and message, and comes back from the drawing.
#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "analysis/float_arithmetic.h"
#include "analysis/trend_statistics.h"
#include "storage/file_error.h"
#include "support/float_errors.h"
#include "view_test_support.h"
#include "views/month_trend.h"
#include "views/month_trend_statistics.h"
#include "views/recording_sink.h"

namespace fof2 {
namespace {

using test::PointsOf;
using test::SameValue;

std::vector<double> Ys(const std::vector<ChartOp>& ops, Chart chart, int series) {
  std::vector<double> ys;
  for (const PointOp& p : PointsOf(ops, chart, series)) ys.push_back(p.y);
  return ys;
}

std::vector<std::string> Titles(const std::vector<ChartOp>& ops, Chart chart) {
  std::vector<std::string> titles;
  for (const ChartOp& op : ops) {
    if (const auto* t = std::get_if<TitleOp>(&op); t && t->chart == chart)
      titles.push_back(t->text);
  }
  return titles;
}

void ExpectSameValues(const std::vector<double>& drawn, const std::vector<double>& held) {
  ASSERT_EQ(drawn.size(), held.size());
  for (std::size_t i = 0; i < drawn.size(); ++i)
    EXPECT_TRUE(SameValue(drawn[i], held[i])) << i << ": " << drawn[i] << " vs " << held[i];
}

// The bundled sample, every month, both regressions, three orders: the drawing shows the value's
// numbers and titles, and the statistics of the value are those of the points drawn on Chart3.
TEST(MonthTrendValue, HoldsEveryNumberItsDrawingShows) {
  const std::string sample = std::string(FOF2_SOURCE_DIR) + "/sample";
  RegressionTable ne, f2;
  ASSERT_EQ(LoadRegressionTable(sample + "/" + NeTableFileName, ne), 12);
  ASSERT_EQ(LoadRegressionTable(sample + "/" + F2TableFileName, f2), 12);
  for (int month = 0; month < 12; ++month) {
    for (const Regression regression : {Regression::Fof2, Regression::Ne}) {
      for (const int order : {1, 6, 20}) {
        SCOPED_TRACE(testing::Message() << "month " << month << " regression "
                                        << static_cast<int>(regression) << " order " << order);
        const MonthTrend trend = ComputeMonthTrend(sample, ne, f2, {month, regression, order});
        ASSERT_TRUE(trend.Complete()) << trend.errorMessage;
        ASSERT_TRUE(trend.line && trend.smoothing && trend.scatterLine);
        RecordingSink sink;
        DrawMonthTrend(trend, sink);
        const std::vector<ChartOp>& ops = sink.ops;

        std::vector<double> models(trend.models.begin(), trend.models.end());
        ExpectSameValues(Ys(ops, Chart::Chart1, 1), models);
        ExpectSameValues(Ys(ops, Chart::Chart3, 0), trend.deviationsKhz);
        ExpectSameValues(Ys(ops, Chart::Chart3, 2), trend.smoothing->smoothKhz);
        ExpectSameValues(Ys(ops, Chart::Chart3, 1), {trend.line->firstKhz, trend.line->lastKhz});
        ExpectSameValues(Ys(ops, Chart::Chart2, 0), trend.scatter);
        ExpectSameValues(Ys(ops, Chart::Chart2, 1),
                         {trend.scatterLine->fromY, trend.scatterLine->toY});
        EXPECT_EQ(Titles(ops, Chart::Chart3), std::vector<std::string>{trend.line->title});
        EXPECT_EQ(Titles(ops, Chart::Chart2), std::vector<std::string>{trend.scatterLine->title});

        std::vector<TrendPoint> drawn;
        for (const PointOp& p : PointsOf(ops, Chart::Chart3, 0)) drawn.push_back({p.x, p.y});
        const MonthTrendStatistics row = StatisticsOf(trend);
        const TrendStatistics expected = ComputeTrendStatistics(drawn);
        EXPECT_EQ(row.statistics.n, expected.n);
        EXPECT_TRUE(SameValue(row.statistics.ols.slope, expected.ols.slope));
        EXPECT_TRUE(SameValue(row.statistics.sen.slope, expected.sen.slope));
        EXPECT_TRUE(SameValue(row.statistics.hr.p, expected.hr.p));
        EXPECT_TRUE(SameValue(row.titleSlope, trend.line->titleSlope));
      }
    }
  }
}

// Where the arithmetic fails and what the value then holds.
struct ErrorCase {
  const char* name;
  std::vector<MedianRecord> records;
  float neA, neB;  // the Ne regression, Ne = A·F10.7 + B
  std::size_t models, deviations;
  bool trend;
  std::size_t scatter;
  const char* message;
};

class MonthTrendValueError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MonthTrendValueError, KeepsTheValuesBeforeItAndTheDrawingEndsWithIt) {
  const ErrorCase& c = GetParam();
  RegressionTable ne;
  ne.A.fill(c.neA);
  ne.B.fill(c.neB);
  const MonthTrend trend = ComputeMonthTrend(c.records, ne, {}, {.regression = Regression::Ne});
  EXPECT_EQ(trend.Complete(), c.message == nullptr);
  EXPECT_EQ(trend.errorMessage, c.message ? c.message : "");
  EXPECT_EQ(trend.records.size(), c.records.size());
  EXPECT_EQ(trend.models.size(), c.models);
  EXPECT_EQ(trend.deviationsKhz.size(), c.deviations);
  EXPECT_EQ(trend.line.has_value() && trend.smoothing.has_value(), c.trend);
  EXPECT_EQ(trend.scatter.size(), c.scatter);
  EXPECT_EQ(trend.scatterLine.has_value(), c.message == nullptr);

  // Drawn twice, the same operations and the same error: the value is not used up.
  RecordingSink first, second;
  EXPECT_EQ(test::FloatErrorOf([&] { DrawMonthTrend(trend, first); }),
            c.message ? c.message : "no error");
  EXPECT_EQ(test::FloatErrorOf([&] { DrawMonthTrend(trend, second); }),
            c.message ? c.message : "no error");
  test::ExpectOps(second.ops, first.ops);
  EXPECT_EQ(PointsOf(first.ops, Chart::Chart1, 0).size(),
            c.models < c.records.size() ? c.models + 1 : c.records.size());
}

// Ne = 10000·F10.7 − 1000000 is negative below a flux of 100: no root.
const std::vector<MedianRecord> Fluxes150to170 = {
    {1950, 150, 7}, {1951, 160, 7.5f}, {1952, 170, 7}};
const std::vector<MedianRecord> Flux50Second = {{1950, 150, 7}, {1951, 50, 6}, {1952, 150, 7}};
// One year: the line's denominator is zero, its numerator not quite in 32-bit sums.
const std::vector<MedianRecord> OneRecord = {{1950, 150, 7}};
// 2e17 MHz squared to an Ne passes the float range; everything before the scatter copes.
const std::vector<MedianRecord> HugeSecond = {{1950, 150, 9}, {1951, 150, 2e17f}, {1952, 150, 9}};

INSTANTIATE_TEST_SUITE_P(
    Stages, MonthTrendValueError,
    ::testing::Values(ErrorCase{"None", Fluxes150to170, 10000, -1000000, 3, 3, true, 3, nullptr},
                      ErrorCase{"ModelOfTheSecondRecord", Flux50Second, 10000, -1000000, 1, 1,
                                false, 0, test::InvalidOperation},
                      ErrorCase{"LineOfOneRecord", OneRecord, 10000, -1000000, 1, 1, false, 0,
                                "a trend needs at least 3 years; the month has 1: Floating point "
                                "division by zero"},
                      ErrorCase{"ScatterOfTheSecondRecord", HugeSecond, 0, 1000000, 3, 3, true, 1,
                                test::Overflow}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// The error keeps its type: a file that cannot be read, or gives no record, is a FileError.
TEST(MonthTrendValue, ErrorKeepsItsTypeForTheDrawingToRethrow) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "fof2_f107_02.dat", "");
  test::WriteFile(dir.path() / "fof2_f107_03.dat", "1950 100.0 7.5\n");
  RegressionTable f2;
  f2.B.fill(7.0f);
  const struct {
    int monthIndex;
    bool fileError;
    const char* file;  // named by the message
  } cases[] = {{0, true, "fof2_f107_01.dat"}, {1, true, "fof2_f107_02.dat"}, {2, false, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monthIndex);
    const MonthTrend trend = ComputeMonthTrend(dir.path().string(), {}, f2, {c.monthIndex});
    ASSERT_FALSE(trend.Complete());
    RecordingSink sink;
    std::string caught = "none";
    try {
      DrawMonthTrend(trend, sink);
    } catch (const FileError& error) {
      caught = "FileError";
      EXPECT_EQ(error.path(), (dir.path() / c.file).string());
    } catch (const FloatError& error) {
      caught = "FloatError";
      EXPECT_EQ(error.kind(), FloatErrorKind::InvalidOperation);
    }
    EXPECT_EQ(caught, c.fileError ? "FileError" : "FloatError");
    if (c.file) {
      EXPECT_NE(trend.errorMessage.find(c.file), std::string::npos) << trend.errorMessage;
    }
    EXPECT_EQ(StatisticsOf(trend).error, trend.errorMessage);
  }
}

}  // namespace
}  // namespace fof2

namespace fof2 {
namespace {

std::vector<MedianRecord> YearsOf(int first, int last) {
  std::vector<MedianRecord> records;
  for (int year = first; year <= last; ++year)
    records.push_back({year, 100.0f + static_cast<float>(year % 7) * 20, 7.0f + (year % 3) * 0.1f});
  return records;
}

// A span given leaves the other years' records out; a span too short for the smoothing's order
// says so before the arithmetic's message and keeps the line, whose statistics stand; the
// statistics' computation takes any order.
TEST(MonthTrendValue, ASpanLimitsTheRecordsAndTheSmoothingSaysItsLimit) {
  RegressionTable f2;
  f2.B.fill(7.0f);
  const Study eight{.years = {2001, 2008}};
  const struct Case {
    const char* name;
    MonthTrendSelection selection;
    MonthTrendScope scope;
    std::size_t used;
    const char* message;  // nullptr: none
  } cases[] = {
      {"OrderOfTheSpan", {.trendOrder = 4, .study = eight}, MonthTrendScope::View, 18, nullptr},
      {"SpanGiven",
       {.trendOrder = 4, .study = eight, .spanGiven = true},
       MonthTrendScope::View,
       8,
       nullptr},
      {"OrderTooHigh",
       {.trendOrder = 6, .study = eight, .spanGiven = true},
       MonthTrendScope::View,
       8,
       "the harmonic smoothing of order 6 needs at least 12 years; the study has 8: Invalid "
       "floating point operation"},
      {"StatisticsTakeAnyOrder",
       {.trendOrder = 20, .study = eight, .spanGiven = true},
       MonthTrendScope::Deviations,
       8,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MonthTrend trend = ComputeMonthTrend(YearsOf(1996, 2013), {}, f2, c.selection, c.scope);
    EXPECT_EQ(trend.records.size(), c.used);
    EXPECT_EQ(trend.leftOut, static_cast<int>(18 - c.used));
    EXPECT_EQ(trend.errorMessage, c.message ? c.message : "");
    ASSERT_TRUE(trend.line);
    EXPECT_EQ(trend.smoothing.has_value(),
              c.message == nullptr && c.scope == MonthTrendScope::View);
    const MonthTrendStatistics row = StatisticsOf(trend);
    EXPECT_EQ(row.error, "");
    EXPECT_EQ(row.statistics.n, static_cast<int>(c.used));
  }
  // The view itself refuses an order beyond the span.
  EXPECT_THROW(ComputeMonthTrend(YearsOf(2001, 2008), {}, f2, {.trendOrder = 9, .study = eight}),
               std::invalid_argument);
}

}  // namespace
}  // namespace fof2
