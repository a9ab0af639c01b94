// Tests of the month trend view: the operations it issues, their values and where a run ends.
#include "views/month_trend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/float_arithmetic.h"
#include "analysis/harmonic_smoothing.h"
#include "analysis/line_fit.h"
#include "data/year_span.h"
#include "storage/file_error.h"
#include "support/float_errors.h"
#include "support/same_bits.h"
#include "view_test_support.h"
#include "views/recording_sink.h"

namespace fof2 {
namespace {

using test::ExpectOps;
using test::Point;
using test::PointsOf;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Each parameter case carries its name, so that its test keeps the same name in every build.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// A table whose month `month` holds the given entries and whose other months hold decoys.
RegressionTable TableWith(int month, float a, float b, float r2 = 0.0f, float corr = 0.0f) {
  RegressionTable table;
  table.A.fill(-3.0f);
  table.B.fill(-7.0f);
  table.R2.fill(0.11f);
  table.Corr.fill(0.22f);
  table.A[month] = a;
  table.B[month] = b;
  table.R2[month] = r2;
  table.Corr[month] = corr;
  return table;
}

// March, fof2 regression fof2 = 0.125·F10.7 + 1; each record lies 0.25 MHz further above the
// model than the one before, so the straight line is exact: A = 0.25 MHz/year, B = -487.25 MHz.
TEST(MonthTrend, SmallFileGivesEveryOperationInOrder) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "fof2_f107_03.dat",
                  "1950  64.0  9.25\n1951  72.0 10.5\n1952  80.0 11.75\n1953  88.0 13.0\n");
  const RegressionTable f2 = TableWith(2, 0.125f, 1.0f, 0.87f, 0.93f);
  const RegressionTable ne = TableWith(2, 5.0f, 6.0f);
  RecordingSink sink;
  BuildMonthTrend(sink, dir.path().string(), ne, f2,
                  {.monthIndex = 2, .regression = Regression::Fof2, .trendOrder = 6});

  std::vector<ChartOp> expected = test::TrendClears();
  const struct {
    int year;
    double f107, observed, model, deviationKhz;
  } rows[] = {{1950, 64, 9.25, 9, 250},
              {1951, 72, 10.5, 10, 500},
              {1952, 80, 11.75, 11, 750},
              {1953, 88, 13, 12, 1000}};
  for (const auto& row : rows) {
    expected.push_back(Point(Chart::Chart1, 0, row.year, row.observed, Blue));
    expected.push_back(Point(Chart::Chart1, 1, row.year, row.model, Red));
    expected.push_back(Point(Chart::Chart3, 0, row.year, row.deviationKhz, Blue));
  }
  // Four years of 76 fill no smoothing window: the whole curve is a gap.
  for (int year = 1948; year <= 2023; ++year) {
    expected.push_back(Point(Chart::Chart3, 2, year, NaN, Green));
  }
  expected.push_back(Point(Chart::Chart3, 1, 1948, -250, Red));
  expected.push_back(Point(Chart::Chart3, 1, 2023, 18500, Red));
  expected.push_back(TitleOp{Chart::Chart3, "Линейный тренд 250.00 кГц/год"});
  for (const auto& row : rows)
    expected.push_back(Point(Chart::Chart2, 0, row.f107, row.observed, Blue));
  expected.push_back(Point(Chart::Chart2, 1, 50, 7.25, Red));
  expected.push_back(Point(Chart::Chart2, 1, 300, 38.5, Red));
  expected.push_back(TitleOp{Chart::Chart2, "fof2[МГц]  R2= 0.87   Corr= 0.93"});
  ExpectOps(sink.ops, expected);
}

TEST(MonthTrend, DeviationIsDrawnInKilohertzUnrounded) {
  // 7.5 - 7.25 MHz is 250 kHz.
  const std::vector<MedianRecord> records = {{1950, 100.0f, 7.5f}, {1951, 100.0f, 7.3f}};
  RecordingSink sink;
  DrawMonthTrend(ComputeMonthTrend(records, {}, TableWith(0, 0.0f, 7.25f), {}), sink);
  const auto deviations = PointsOf(sink.ops, Chart::Chart3, 0);
  ASSERT_EQ(deviations.size(), 2u);
  EXPECT_EQ(deviations[0].y, 250.0);

  // 7.3f - 0.1f needs more bits than a float holds: the point keeps them all.
  RecordingSink fine;
  DrawMonthTrend(ComputeMonthTrend(records, {}, TableWith(0, 0.0f, 0.1f), {}), fine);
  const auto drawn = PointsOf(fine.ops, Chart::Chart3, 0);
  ASSERT_EQ(drawn.size(), 2u);
  // The difference of the two floats is exact in double, and so is its product with 1000.
  const double exact = (static_cast<double>(7.3f) - static_cast<double>(0.1f)) * 1000.0;
  EXPECT_EQ(drawn[1].y, exact) << std::hexfloat << drawn[1].y << " vs " << exact;
  EXPECT_NE(exact, static_cast<double>(static_cast<float>(exact)));
}

// The year step of the observed fof2 (MHz) above a constant model, and the Chart3 title it gives.
struct SlopeCase {
  const char* name;
  double stepMhz;
  const char* title;
};

class MonthTrendSlopeTitle : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(MonthTrendSlopeTitle, IsPrintedWithFiveCharactersAndAPointUnderARussianLocale) {
  std::vector<MedianRecord> records;
  for (int k = 0; k < 4; ++k) {
    records.push_back({1950 + k, 100.0f, static_cast<float>(5.0 + GetParam().stepMhz * k)});
  }
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr)
      << "the Russian locale is missing: run scripts/install-deps";
  RecordingSink sink;
  DrawMonthTrend(ComputeMonthTrend(records, {}, TableWith(0, 0.0f, 5.0f), {}), sink);
  std::setlocale(LC_ALL, previous.c_str());

  std::vector<std::string> titles;
  for (const ChartOp& op : sink.ops) {
    if (const auto* t = std::get_if<TitleOp>(&op); t && t->chart == Chart::Chart3) {
      titles.push_back(t->text);
    }
  }
  EXPECT_EQ(titles, std::vector<std::string>{GetParam().title});
}

INSTANTIATE_TEST_SUITE_P(
    Slopes, MonthTrendSlopeTitle,
    ::testing::Values(SlopeCase{"HalfKhz", 0.0005, "Линейный тренд  0.50 кГц/год"},
                      SlopeCase{"MinusFiveKhz", -0.005, "Линейный тренд -5.00 кГц/год"},
                      SlopeCase{"WiderThanFiveCharacters", 0.25, "Линейный тренд 250.00 кГц/год"},
                      SlopeCase{"Zero", 0.0, "Линейный тренд  0.00 кГц/год"}),
    CaseName<SlopeCase>);

struct QualityTitleCase {
  const char* name;
  Regression regression;
  float r2, corr;
  const char* title;
};

class MonthTrendQualityTitle : public ::testing::TestWithParam<QualityTitleCase> {};

TEST_P(MonthTrendQualityTitle, NamesTheChosenRegressionWithItsR2AndCorr) {
  const QualityTitleCase& c = GetParam();
  const std::vector<MedianRecord> records = {{1950, 100.0f, 9.0f}, {1951, 120.0f, 9.5f}};
  // Both tables model 9 MHz at every flux, so the run cannot fail; only the titles differ.
  const bool fof2 = c.regression == Regression::Fof2;
  const RegressionTable f2 = TableWith(4, 0.0f, 9.0f, fof2 ? c.r2 : 0.5f, fof2 ? c.corr : 0.5f);
  const RegressionTable ne =
      TableWith(4, 0.0f, 1000000.0f, fof2 ? 0.5f : c.r2, fof2 ? 0.5f : c.corr);
  RecordingSink sink;
  DrawMonthTrend(ComputeMonthTrend(records, ne, f2, {.monthIndex = 4, .regression = c.regression}),
                 sink);
  ASSERT_FALSE(sink.ops.empty());
  ASSERT_TRUE(std::holds_alternative<TitleOp>(sink.ops.back()));
  EXPECT_EQ(std::get<TitleOp>(sink.ops.back()), (TitleOp{Chart::Chart2, c.title}));
}

INSTANTIATE_TEST_SUITE_P(
    Titles, MonthTrendQualityTitle,
    ::testing::Values(QualityTitleCase{"Fof2", Regression::Fof2, 0.87f, 0.93f,
                                       "fof2[МГц]  R2= 0.87   Corr= 0.93"},
                      QualityTitleCase{"Fof2NegativeCorr", Regression::Fof2, 1.0f, -0.5f,
                                       "fof2[МГц]  R2= 1.00   Corr=-0.50"},
                      QualityTitleCase{"Ne", Regression::Ne, 0.87f, 0.93f,
                                       "Ne[см-3]  R2= 0.87   Corr= 0.93"},
                      QualityTitleCase{"NeTiesRoundToEven", Regression::Ne, 0.125f, -0.875f,
                                       "Ne[см-3]  R2= 0.12   Corr=-0.88"}),
    CaseName<QualityTitleCase>);

TEST(MonthTrend, NeRegressionModelsFof2FromNeAndDrawsObservedNe) {
  // Ne = 2000·F10.7 + 800000 is 1000000 cm-3 at a flux of 100, which is 9 MHz.
  const std::vector<MedianRecord> records = {
      {1950, 100.0f, 9.0f}, {1951, 100.0f, 4.5f}, {1952, 100.0f, 10.0f}};
  const RegressionTable ne = TableWith(0, 2000.0f, 800000.0f, 0.5f, 0.25f);
  const RegressionTable f2 = TableWith(0, 0.0f, 3.0f);

  {
    RecordingSink sink;
    DrawMonthTrend(ComputeMonthTrend(records, ne, f2, {.regression = Regression::Ne}), sink);
    const auto models = PointsOf(sink.ops, Chart::Chart1, 1);
    ASSERT_EQ(models.size(), 3u);
    for (const PointOp& p : models) EXPECT_EQ(p.y, 9.0);

    const auto deviations = PointsOf(sink.ops, Chart::Chart3, 0);
    ASSERT_EQ(deviations.size(), 3u);
    EXPECT_EQ(deviations[0].y, 0.0);
    EXPECT_EQ(deviations[1].y, -4500.0);
    EXPECT_EQ(deviations[2].y, 1000.0);

    // Ne = fof2² · 1000000 / 81: 9 MHz is 1000000, 4.5 MHz 250000, both exact.
    const auto scatter = PointsOf(sink.ops, Chart::Chart2, 0);
    ASSERT_EQ(scatter.size(), 3u);
    EXPECT_EQ(scatter[0].y, 1000000.0);
    EXPECT_EQ(scatter[1].y, 250000.0);
    EXPECT_EQ(scatter[2].y, static_cast<double>(static_cast<float>(100.0L * 1000000 / 81)));
    for (const PointOp& p : scatter) EXPECT_EQ(p.x, 100.0);

    const auto line = PointsOf(sink.ops, Chart::Chart2, 1);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].x, 50.0);
    EXPECT_EQ(line[0].y, 900000.0);
    EXPECT_EQ(line[1].x, 300.0);
    EXPECT_EQ(line[1].y, 1400000.0);
    EXPECT_EQ(std::get<TitleOp>(sink.ops.back()).text, "Ne[см-3]  R2= 0.50   Corr= 0.25");
  }
}

TEST(MonthTrend, ModelFof2IsTheRootOfTheModelledNe) {
  const struct {
    float ne;
    float fof2;
  } cases[] = {{1000000.0f, 9.0f}, {250000.0f, 4.5f}, {40000.0f, 1.8f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ne);
    const std::vector<MedianRecord> records = {{1950, 80.0f, 5.0f}, {1951, 90.0f, 5.0f}};
    RecordingSink sink;
    DrawMonthTrend(
        ComputeMonthTrend(records, TableWith(0, 0.0f, c.ne), {}, {.regression = Regression::Ne}),
        sink);
    const auto models = PointsOf(sink.ops, Chart::Chart1, 1);
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].y, static_cast<double>(c.fof2)) << std::hexfloat << models[0].y;
  }
}

TEST(MonthTrend, NegativeModelledNeEndsTheRunAtItsRecord) {
  // Ne = 10000·F10.7 - 1000000: positive at a flux of 150, negative at 50.
  const std::vector<MedianRecord> records = {
      {1950, 150.0f, 7.0f}, {1951, 50.0f, 6.0f}, {1952, 150.0f, 7.0f}};
  RecordingSink sink;
  EXPECT_EQ(test::FloatErrorOf([&] {
              DrawMonthTrend(ComputeMonthTrend(records, TableWith(0, 10000.0f, -1000000.0f), {},
                                               {.regression = Regression::Ne}),
                             sink);
            }),
            "Invalid floating point operation");
  // sqrt(500000 · 0.000081) = sqrt(40.5)
  const double model = static_cast<float>(std::sqrt(500000.0L * 0.000081));
  std::vector<ChartOp> expected = test::TrendClears();
  for (const ChartOp& op :
       {Point(Chart::Chart1, 0, 1950, 7.0, Blue), Point(Chart::Chart1, 1, 1950, model, Red),
        Point(Chart::Chart3, 0, 1950, (7.0 - model) * 1000.0, Blue),
        Point(Chart::Chart1, 0, 1951, 6.0, Blue)}) {
    expected.push_back(op);
  }
  ExpectOps(sink.ops, expected);
}

TEST(MonthTrend, ErrorWhileDrawingTheScatterLeavesChart3CompleteAndTheChart2TitleAsItWas) {
  // 2e17 MHz squared to an Ne passes the float range; everything before the scatter copes.
  const std::vector<MedianRecord> records = {
      {1950, 100.0f, 9.0f}, {1951, 110.0f, 2e17f}, {1952, 120.0f, 9.5f}};
  RecordingSink sink;
  EXPECT_EQ(test::FloatErrorOf([&] {
              DrawMonthTrend(ComputeMonthTrend(records, TableWith(0, 0.0f, 1000000.0f), {},
                                               {.regression = Regression::Ne}),
                             sink);
            }),
            "Floating point overflow");
  EXPECT_EQ(PointsOf(sink.ops, Chart::Chart3, 2).size(), 76u);
  EXPECT_EQ(PointsOf(sink.ops, Chart::Chart3, 1).size(), 2u);
  EXPECT_EQ(PointsOf(sink.ops, Chart::Chart2, 1).size(), 0u);
  ASSERT_GE(sink.ops.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<TitleOp>(sink.ops[sink.ops.size() - 2]));
  EXPECT_EQ(std::get<TitleOp>(sink.ops[sink.ops.size() - 2]).chart, Chart::Chart3);
  test::ExpectOps({sink.ops.back()}, {Point(Chart::Chart2, 0, 100, 1000000, Blue)});
}

// A file that yields no complete record or one only cannot give a straight line: the run ends
// after the records' points, with the titles untouched. Without a record the error says why the
// file gave none, with one that a trend needs more years; a reading that stopped early besides
// is a warning.
struct TooFewRecordsCase {
  const char* name;
  const char* text;
  int records;
  const char* message;
  const char* warning = nullptr;
};

class MonthTrendTooFewRecords : public ::testing::TestWithParam<TooFewRecordsCase> {};

TEST_P(MonthTrendTooFewRecords, EndsWithTheLineErrorAfterTheRecordsPoints) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "fof2_f107_01.dat", GetParam().text);
  RecordingSink sink;
  std::string message = "no error";
  try {
    BuildMonthTrend(sink, dir.path().string(), {}, TableWith(0, 0.0f, 7.25f), {});
  } catch (const std::exception& error) {
    message = error.what();
  }
  // The cases name the bare file; the view names it in the folder it was given.
  const auto inFolder = [&](std::string text) {
    const std::string bare = "fof2_f107_01.dat";
    if (const auto at = text.find(bare); at != std::string::npos)
      text.replace(at, bare.size(), (dir.path() / bare).string());
    return text;
  };
  EXPECT_EQ(message, inFolder(GetParam().message));
  EXPECT_EQ(sink.warnings, GetParam().warning
                               ? std::vector<std::string>{inFolder(GetParam().warning)}
                               : std::vector<std::string>{});
  std::vector<ChartOp> expected = test::TrendClears();
  if (GetParam().records == 1) {
    expected.push_back(Point(Chart::Chart1, 0, 1950, 7.5, Blue));
    expected.push_back(Point(Chart::Chart1, 1, 1950, 7.25, Red));
    expected.push_back(Point(Chart::Chart3, 0, 1950, 250, Blue));
  }
  ExpectOps(sink.ops, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MonthTrendTooFewRecords,
    ::testing::Values(TooFewRecordsCase{"EmptyFile", "", 0,
                                        "fof2_f107_01.dat: no record could be read (the "
                                        "file holds no field): Invalid floating point "
                                        "operation"},
                      TooFewRecordsCase{"RecordWithoutFof2", "1950 100.0\n", 0,
                                        "fof2_f107_01.dat: no record could be read (line 1 "
                                        "\"1950 100.0\": the file ends after 2 of the 3 "
                                        "fields of a record): Invalid floating point "
                                        "operation"},
                      TooFewRecordsCase{"TextBeforeTheRecord", "nonsense 1950 100.0 7.5\n", 0,
                                        "fof2_f107_01.dat: no record could be read (line 1 "
                                        "\"nonsense 1950 100.0 7.5\": the reading stops at "
                                        "\"nonsense\", which is not a number): Invalid "
                                        "floating point operation"},
                      TooFewRecordsCase{"OneRecord", "1950 100.0 7.5\n", 1,
                                        "a trend needs at least 3 years; fof2_f107_01.dat has "
                                        "1: Invalid floating point operation"},
                      TooFewRecordsCase{"OneRecordAndACutOne", "1950 100.0 7.5\n1951 9", 1,
                                        "a trend needs at least 3 years; fof2_f107_01.dat has "
                                        "1: Invalid floating point operation",
                                        "fof2_f107_01.dat: line 2 \"1951 9\": the file ends "
                                        "after 2 of the 3 fields of a record; the record of "
                                        "1951 is left out; 1 record used"}),
    CaseName<TooFewRecordsCase>);

TEST(MonthTrend, UnreadableMedianFileEndsTheRunAfterTheClears) {
  std::string tooLong;
  for (int k = 0; k < MaxMedianRecords + 1; ++k) {
    tooLong += std::to_string(1923 + k) + " 100.0 7.5\n";
  }
  test::TempDir dir;
  test::WriteFile(dir.path() / "fof2_f107_08.dat", tooLong);
  for (int month : {6, 7}) {  // fof2_f107_07.dat is missing, fof2_f107_08.dat too long
    SCOPED_TRACE(month);
    RecordingSink sink;
    EXPECT_THROW(BuildMonthTrend(sink, dir.path().string(), {}, TableWith(month, 0.0f, 7.0f),
                                 {.monthIndex = month}),
                 FileError);
    ExpectOps(sink.ops, test::TrendClears());
  }
}

TEST(MonthTrend, FullFileOfTheLongestAcceptedLengthIsDrawn) {
  std::string text;
  for (int k = 0; k < MaxMedianRecords; ++k) {
    text += std::to_string(1924 + k) + " 100.0 " + (k % 2 ? "7.5" : "7.0") + "\n";
  }
  test::TempDir dir;
  test::WriteFile(dir.path() / "fof2_f107_12.dat", text);
  RecordingSink sink;
  BuildMonthTrend(sink, dir.path().string(), {}, TableWith(11, 0.0f, 7.0f), {.monthIndex = 11});
  EXPECT_EQ(PointsOf(sink.ops, Chart::Chart1, 0).size(), 100u);
  EXPECT_EQ(PointsOf(sink.ops, Chart::Chart2, 0).size(), 100u);
  EXPECT_EQ(PointsOf(sink.ops, Chart::Chart3, 2).size(), 76u);
}

TEST(MonthTrend, SelectionOutsideTheSelectorsChangesNothing) {
  const MonthTrendSelection bad[] = {
      {.monthIndex = -1}, {.monthIndex = 12}, {.trendOrder = -1}, {.trendOrder = YearCount + 1}};
  for (const MonthTrendSelection& selection : bad) {
    RecordingSink sink;
    EXPECT_THROW(BuildMonthTrend(sink, ".", {}, {}, selection), std::invalid_argument);
    EXPECT_TRUE(sink.ops.empty());
  }
}

// The records of a fixture and what the per-year slots must then hold: the deviation of the
// last record of each year from 1948 to 2023, MissingValue for a year without one.
struct SlotFixture {
  const char* name;
  std::vector<MedianRecord> records;
  std::array<float, YearCount> slots;
};

// A model of 5 MHz at every flux, so that each deviation is the observed fof2 - 5.
constexpr float ModelMhz = 5.0f;

float ObservedFof2(int year) {
  const int k = year - FirstYear;
  return static_cast<float>(5.0 + 0.4 * std::sin(0.7 * k) - 0.003 * k);
}

SlotFixture MakeFixture(const char* name, const std::vector<int>& years,
                        const std::vector<MedianRecord>& extra = {}) {
  SlotFixture fixture{name, {}, {}};
  fixture.slots.fill(MissingValue);
  // Distinct fluxes keep the scatter's points apart when they are sorted by x.
  for (int year : years) {
    fixture.records.push_back({year, static_cast<float>(year - 1900), ObservedFof2(year)});
  }
  for (const MedianRecord& record : extra) fixture.records.push_back(record);
  for (const MedianRecord& record : fixture.records) {
    if (record.Year >= FirstYear && record.Year <= LastYear) {
      fixture.slots[record.Year - FirstYear] = StoreFloat(Extended{record.Fof2} - ModelMhz);
    }
  }
  return fixture;
}

std::vector<int> YearsBetween(int first, int last) {
  std::vector<int> years;
  for (int year = first; year <= last; ++year) years.push_back(year);
  return years;
}

std::vector<SlotFixture> SlotFixtures() {
  std::vector<int> shuffled;
  for (int k = 0; k < YearCount; ++k) shuffled.push_back(FirstYear + (k * 7) % YearCount);
  std::vector<int> withGap;
  for (int year : YearsBetween(1948, 2023)) {
    if (year < 1985 || year > 2000) withGap.push_back(year);
  }
  return {
      MakeFixture("complete span", YearsBetween(1948, 2023)),
      MakeFixture("years out of order", shuffled),
      // 1990 twice: the later record holds the slot; 1947 and 2024 have none.
      MakeFixture("duplicate and outside years", YearsBetween(1948, 2023),
                  {{1990, 100.0f, 6.5f}, {1947, 100.0f, 9.0f}, {2024, 100.0f, 1.0f}}),
      // 16 missing years: some years in the gap lie in no accepted window.
      MakeFixture("a gap of 16 years", withGap),
      // Coverage below the threshold over the whole span, windows still accepted.
      MakeFixture("first half only", YearsBetween(1948, 1990)),
  };
}

TEST(MonthTrend, SmoothedCurveComesFromThePerYearSlotsAndGapsAreNaN) {
  for (const SlotFixture& fixture : SlotFixtures()) {
    SCOPED_TRACE(fixture.name);
    int gaps = 0;
    int values = 0;
    for (int order = 1; order <= 20; ++order) {
      SCOPED_TRACE(order);
      RecordingSink sink;
      const MonthTrend trend = ComputeMonthTrend(fixture.records, {}, TableWith(0, 0.0f, ModelMhz),
                                                 {.trendOrder = order});
      DrawMonthTrend(trend, sink);
      // The value keeps the slots as formed, not as the smoothing leaves its input.
      ASSERT_TRUE(trend.smoothing.has_value());
      EXPECT_TRUE(test::SameBits(fixture.slots, trend.smoothing->yearDeviations));

      std::array<float, YearCount> values_in = fixture.slots;
      std::array<float, YearCount> fit{}, smooth{}, windows{};
      SmoothHarmonic(values_in, order, fit, smooth, windows, MissingValue,
                     MonthTrendMinimumCoverage);
      const auto curve = PointsOf(sink.ops, Chart::Chart3, 2);
      ASSERT_EQ(curve.size(), static_cast<std::size_t>(YearCount));
      for (int i = 0; i < YearCount; ++i) {
        EXPECT_EQ(curve[i].x, FirstYear + i);
        EXPECT_EQ(curve[i].colour, Green);
        const bool gap = smooth[i] == MissingValue;
        const double y = gap ? NaN : static_cast<double>(smooth[i]) * 1000.0;
        EXPECT_TRUE(test::SameValue(curve[i].y, y))
            << "year " << FirstYear + i << ": " << std::hexfloat << curve[i].y << " vs " << y;
        (gap ? gaps : values)++;
      }
    }
    EXPECT_GT(values, 0);
    if (std::string(fixture.name) == "a gap of 16 years") {
      EXPECT_GT(gaps, 0);
    }
  }
}

TEST(MonthTrend, StraightLineFitsEveryRecordInFileOrder) {
  for (const SlotFixture& fixture : SlotFixtures()) {
    SCOPED_TRACE(fixture.name);
    RecordingSink sink;
    DrawMonthTrend(ComputeMonthTrend(fixture.records, {}, TableWith(0, 0.0f, ModelMhz), {}), sink);

    std::vector<FitPair> pairs;
    for (const MedianRecord& r : fixture.records) {
      pairs.push_back({static_cast<Extended>(r.Year), Extended{r.Fof2} - ModelMhz});
    }
    const LineFit fit = FitLine(pairs, false);
    const auto line = PointsOf(sink.ops, Chart::Chart3, 1);
    ASSERT_EQ(line.size(), 2u);
    for (const auto& [point, year] : {std::pair{line[0], 1948}, std::pair{line[1], 2023}}) {
      EXPECT_EQ(point.x, year);
      const double y = static_cast<double>((Extended{fit.A} * year + fit.B) * 1000);
      EXPECT_TRUE(test::SameValue(point.y, y)) << std::hexfloat << point.y << " vs " << y;
    }
    // Every record is drawn, also one outside the span or of a year already drawn.
    for (const auto& [chart, series] : {std::pair{Chart::Chart1, 0}, std::pair{Chart::Chart1, 1},
                                        std::pair{Chart::Chart3, 0}, std::pair{Chart::Chart2, 0}}) {
      EXPECT_EQ(PointsOf(sink.ops, chart, series).size(), fixture.records.size());
    }
  }
}

TEST(MonthTrend, RecordOrderChangesNoPointButTheStraightLine) {
  const std::vector<SlotFixture> fixtures = SlotFixtures();
  const SlotFixture& sorted = fixtures[0];
  const SlotFixture& shuffled = fixtures[1];
  RecordingSink a, b;
  DrawMonthTrend(ComputeMonthTrend(sorted.records, {}, TableWith(0, 0.0f, ModelMhz), {}), a);
  DrawMonthTrend(ComputeMonthTrend(shuffled.records, {}, TableWith(0, 0.0f, ModelMhz), {}), b);
  const auto byX = [](std::vector<PointOp> points) {
    std::stable_sort(points.begin(), points.end(),
                     [](const PointOp& p, const PointOp& q) { return p.x < q.x; });
    return points;
  };
  for (const auto& [chart, series] :
       {std::pair{Chart::Chart1, 0}, std::pair{Chart::Chart1, 1}, std::pair{Chart::Chart3, 0},
        std::pair{Chart::Chart3, 2}, std::pair{Chart::Chart2, 0}}) {
    SCOPED_TRACE(std::string(ChartName(chart)) + " series " + std::to_string(series));
    const auto pa = byX(PointsOf(a.ops, chart, series));
    const auto pb = byX(PointsOf(b.ops, chart, series));
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
      EXPECT_TRUE(test::SameOp(pa[i], pb[i]))
          << test::Describe(pa[i]) << " vs " << test::Describe(pb[i]);
    }
  }
}

// The bundled sample files, every month, both regressions, every trend order: each run draws
// completely, and the deviation drawn matches the observed and model fof2 drawn beside it.
TEST(MonthTrend, SampleDataDrawsForEverySelection) {
  RegressionTable ne, f2;
  const std::string sample = std::string(FOF2_SOURCE_DIR) + "/sample";
  ASSERT_EQ(LoadRegressionTable(sample + "/" + NeTableFileName, ne), 12);
  ASSERT_EQ(LoadRegressionTable(sample + "/" + F2TableFileName, f2), 12);
  for (int month = 0; month < 12; ++month) {
    const std::size_t count = ReadMedianFile(sample, month + 1).records.size();
    ASSERT_GT(count, 50u);
    for (const Regression regression : {Regression::Fof2, Regression::Ne}) {
      for (int order = 1; order <= 20; ++order) {
        SCOPED_TRACE(testing::Message() << "month " << month << " regression "
                                        << static_cast<int>(regression) << " order " << order);
        RecordingSink sink;
        ASSERT_NO_THROW(BuildMonthTrend(sink, sample, ne, f2, {month, regression, order}));
        ASSERT_EQ(sink.ops.size(), 7 + 3 * count + 76 + 2 + 1 + count + 2 + 1);
        const auto observed = PointsOf(sink.ops, Chart::Chart1, 0);
        const auto model = PointsOf(sink.ops, Chart::Chart1, 1);
        const auto deviation = PointsOf(sink.ops, Chart::Chart3, 0);
        for (std::size_t k = 0; k < count; ++k) {
          ASSERT_EQ(deviation[k].y, (observed[k].y - model[k].y) * 1000.0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace fof2
