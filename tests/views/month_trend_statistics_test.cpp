// The month trend statistics: the series is the view's Chart3 series 0, the title slope the
// view's, a failing month keeps its error, and how rows are written as CSV and readable texts.
#include "views/month_trend_statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "view_test_support.h"
#include "views/trend_statistics_format.h"

namespace fof2 {
namespace {

// Every month models fof2 = 5 MHz, with either regression: Ne = 5²/0.000081 cm-3.
RegressionTable FlatTable(float b) {
  RegressionTable table;
  table.A.fill(0.0f);
  table.B.fill(b);
  return table;
}
const RegressionTable F2 = FlatTable(5.0f);
const RegressionTable Ne = FlatTable(static_cast<float>(25 / 0.000081));

// Records out of year order, 1951 twice: the deviations are 250, 0, 500, 125 and 750 kHz in
// file order.
constexpr const char* MarchFile =
    "1953 100.0 5.75\n1950 100.0 5.0\n1951 100.0 5.5\n1951 100.0 5.125\n1952 100.0 5.25\n";

// Keeps the Chart3 title only.
class TitleSink : public ChartSink {
 public:
  void ClearSeries(Chart, int) override {}
  void AddPoint(Chart, int, double, double, std::string_view, Colour) override {}
  void SetTitle(Chart chart, std::string_view text) override {
    if (chart == Chart::Chart3) chart3Title = text;
  }
  void AppendLog(std::string_view) override {}
  void Warn(std::string_view) override {}
  std::string chart3Title;
};

TEST(MonthTrendStatistics, SeriesIsChartThreeSeriesZeroInYearOrder) {
  test::TempDir dir;
  dir.Write("fof2_f107_03.dat", MarchFile);
  const MonthTrendSelection march{2, Regression::Fof2, 6};
  const MonthTrendStatistics row = ComputeMonthTrendStatistics(dir.path().string(), Ne, F2, march);
  ASSERT_EQ("", row.error);
  EXPECT_EQ(3, row.month);
  EXPECT_EQ(Regression::Fof2, row.regression);

  // The same statistics as the points by hand in year order, 1951 in file order.
  const std::vector<TrendPoint> byHand = {
      {1950, 0}, {1951, 500}, {1951, 125}, {1952, 250}, {1953, 750}};
  const TrendStatistics expected = ComputeTrendStatistics(byHand);
  EXPECT_EQ(5, row.statistics.n);
  EXPECT_EQ(expected.mk.s, row.statistics.mk.s);  // 1951's order counts: S = 6
  EXPECT_EQ(6.0, row.statistics.mk.s);
  EXPECT_EQ(expected.ols.slope, row.statistics.ols.slope);
  EXPECT_EQ(expected.serial.r1, row.statistics.serial.r1);
  EXPECT_EQ(expected.sen.slope, row.statistics.sen.slope);
  EXPECT_EQ(expected.hr.var, row.statistics.hr.var);

  // The title slope is the value the view's title shows.
  TitleSink sink;
  BuildMonthTrend(sink, dir.path().string(), Ne, F2, march);
  char formatted[64];
  std::snprintf(formatted, sizeof formatted, "Линейный тренд %5.2f кГц/год", row.titleSlope);
  EXPECT_EQ(sink.chart3Title, formatted);
  // Over five years near 1950 the title's 32-bit sums lose most of the slope's digits: it is
  // the title's own value, not the double-precision one.
  EXPECT_NE(expected.ols.slope, row.titleSlope);
}

TEST(MonthTrendStatistics, EachRegressionModelsItsOwnDeviations) {
  test::TempDir dir;
  dir.Write("fof2_f107_03.dat", MarchFile);
  const std::array<int, 1> march = {2};
  const std::array<Regression, 2> both = {Regression::Fof2, Regression::Ne};
  const auto rows = ComputeTrendStatisticsTable(dir.path().string(), Ne, FlatTable(4.0f), march,
                                                both, MonthTrendSelection{});
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(Regression::Fof2, rows[0].regression);
  EXPECT_EQ(Regression::Ne, rows[1].regression);
  // A model of 4 MHz lifts every fof2 deviation by 1000 kHz: the intercept moves, the slope not.
  // (The Ne model is 5 MHz to within a float's rounding.)
  EXPECT_NEAR(rows[1].statistics.ols.intercept + 1000, rows[0].statistics.ols.intercept, 0.01);
  EXPECT_NEAR(rows[1].statistics.ols.slope, rows[0].statistics.ols.slope, 1e-6);
}

TEST(MonthTrendStatistics, FailingMonthsKeepTheirErrorAndTheOthersGoOn) {
  test::TempDir dir;
  dir.Write("fof2_f107_01.dat", "1950 100.0 5.5\n");                  // one record: 0/0
  dir.Write("fof2_f107_02.dat", "1950 100.0 5.5\n1950 100.0 5.0\n");  // one year: 0/0 too
  dir.Write("fof2_f107_03.dat", MarchFile);
  dir.Write("fof2_f107_05.dat", "1950 100.0 5.5\n1951 100.0 5.0\n");         // two: no statistics
  dir.Write("fof2_f107_06.dat", MarchFile + std::string("1954 1,5 5.0\n"));  // read in part
  const std::array<int, 6> months = {0, 1, 2, 3, 4, 5};
  const std::array<Regression, 1> fof2 = {Regression::Fof2};
  const auto rows =
      ComputeTrendStatisticsTable(dir.path().string(), Ne, F2, months, fof2, MonthTrendSelection{});
  ASSERT_EQ(6u, rows.size());
  const auto file = [&](const char* name) { return (dir.path() / name).string(); };
  // The cause in words first, then the arithmetic's own message.
  EXPECT_EQ("a trend needs at least 3 years; " + file("fof2_f107_01.dat") +
                " has 1: Invalid floating point operation",
            rows[0].error);
  EXPECT_EQ("a trend needs at least 3 years; " + file("fof2_f107_02.dat") +
                " has 1: Invalid floating point operation",
            rows[1].error);
  EXPECT_EQ("", rows[2].error);
  EXPECT_EQ(5, rows[2].statistics.n);
  EXPECT_NE(std::string::npos, rows[3].error.find("fof2_f107_04.dat: ")) << rows[3].error;
  EXPECT_EQ("", rows[4].error);
  EXPECT_EQ(2, rows[4].statistics.n);
  EXPECT_EQ(-500.0, rows[4].titleSlope);
  EXPECT_FALSE(IsAvailable(rows[4].statistics.ols.slope));
  EXPECT_EQ(rows[4].warnings, std::vector<std::string>{"a trend needs at least 3 years; " +
                                                       file("fof2_f107_05.dat") + " has 2"});
  for (const int failed : {0, 1, 3}) EXPECT_FALSE(IsAvailable(rows[failed].titleSlope));
  // The warning of a file read in part comes with statistics of the records read before it.
  EXPECT_EQ("", rows[5].error);
  ASSERT_EQ(1u, rows[5].warnings.size());
  EXPECT_NE(std::string::npos, rows[5].warnings[0].find("fof2_f107_06.dat")) << rows[5].warnings[0];
  EXPECT_EQ(rows[2].statistics.mk.s, rows[5].statistics.mk.s);
  EXPECT_EQ(5, rows[5].statistics.n);
  for (const int quiet : {0, 2, 3}) EXPECT_TRUE(rows[quiet].warnings.empty()) << quiet;
}

TEST(TrendStatisticsFormat, CsvHasTheDocumentedColumnsAndSpellsEveryValue) {
  EXPECT_EQ(
      "month,regression,n,title_slope,ols_slope,ols_intercept,ols_se,ols_p,ols_ci_low,"
      "ols_ci_high,r1,n_eff,eff_ci_low,eff_ci_high,sen_slope,sen_ci_low,sen_ci_high,mk_s,"
      "mk_var_s,mk_z,mk_p,mk_tau,hr_var_s,hr_z,hr_p,error",
      TrendStatisticsCsvHeader());

  MonthTrendStatistics row;
  row.month = 7;
  row.regression = Regression::Ne;
  row.titleSlope = -6.25;
  row.statistics = ComputeTrendStatistics(std::vector<TrendPoint>{{1, 3}, {2, 1}, {3, 2}});
  // Every field in its place: 26 of them, 0.1 + 0.2 with all 17 digits, n/a as nan.
  row.statistics.ols.intercept = 0.1 + 0.2;
  row.statistics.hr.z = -NotAvailable;
  const std::string line = TrendStatisticsCsvLine(row);
  EXPECT_EQ(0u, line.find("7,ne,3,-6.25,-0.5,0.30000000000000004,0.8660254037844386"
                          ",0.66666666666666"))
      << line;
  EXPECT_NE(std::string::npos, line.find(",nan,")) << line;  // hr_z
  EXPECT_EQ(',', line.back());                               // no error
  EXPECT_EQ(std::string::npos, line.find("-nan"));
  std::size_t commas = 0;
  for (const char c : line) commas += c == ',';
  EXPECT_EQ(25u, commas);

  // With an error every number is nan, and a message with a comma or quote is quoted.
  row.error = "fof2_f107_07.dat: bad \"line\", 3";
  EXPECT_EQ(
      "7,ne,nan,nan,nan,nan,nan,nan,nan,nan,nan,nan,nan,nan,nan,nan,nan,nan,nan,nan,nan,nan,"
      "nan,nan,nan,\"fof2_f107_07.dat: bad \"\"line\"\", 3\"",
      TrendStatisticsCsvLine(row));
  row.error = "Invalid floating point operation";
  EXPECT_EQ(TrendStatisticsCsvHeader() + "\n" + TrendStatisticsCsvLine(row) + "\n",
            TrendStatisticsCsv(std::vector<MonthTrendStatistics>{row}));
}

TEST(TrendStatisticsFormat, ReadableTextsMarkRejectionsAtFivePercent) {
  const struct {
    double p;
    const char* text;
  } cases[] = {{0.5, "0.500 "},
               {0.05, "0.050 "},
               {0.0499, "0.050*"},
               {0.0004, "<0.001*"},
               {NotAvailable, ""}};
  for (const auto& c : cases) EXPECT_EQ(c.text, PValueText(c.p)) << c.p;
  EXPECT_EQ("-6.25", SlopeText(-6.2514));
  EXPECT_EQ("", SlopeText(NotAvailable));
  EXPECT_EQ("[-14.07, 1.57]", IntervalText(-14.0739, 1.5744));
  EXPECT_EQ("", IntervalText(-1, NotAvailable));

  MonthTrendStatistics row;
  row.month = 1;
  row.titleSlope = -6.25;
  row.statistics = ComputeTrendStatistics(std::vector<TrendPoint>{{1, 3}, {2, 1}, {3, 2}});
  std::vector<std::string> texts;
  for (const StatisticsColumn& column : StatisticsColumns()) texts.push_back(column.text(row));
  const std::vector<std::string> expected = {"1",
                                             "fof2",
                                             "3",
                                             "-6.25",
                                             "-0.50 ± 0.87",
                                             "0.667 ",
                                             "[-11.50, 10.50]",
                                             "-0.67",
                                             "3.0",
                                             "[-11.50, 10.50]",
                                             "-0.50",
                                             "[-2.00, 1.00]",
                                             "1.000 ",
                                             "1.000 "};
  EXPECT_EQ(expected, texts);
}

}  // namespace
}  // namespace fof2
