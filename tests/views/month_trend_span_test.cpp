// The month trend view over a study's own span and index: the straight line from its first to its
// last year, one smoothing slot per year of it, the orders it takes, the index in the title.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/float_arithmetic.h"
#include "analysis/harmonic_smoothing.h"
#include "analysis/line_fit.h"
#include "data/study_config.h"
#include "view_test_support.h"
#include "views/month_trend.h"
#include "views/recording_sink.h"

namespace fof2 {
namespace {

using test::PointsOf;

// A model of 5 MHz at every flux: each deviation is the observed fof2 − 5.
constexpr float ModelMhz = 5.0f;

RegressionTable ConstantModel() {
  RegressionTable table;
  table.B.fill(ModelMhz);
  return table;
}

// Records from 1940 to 2035, 1971 to 1974 missing, so that every span below has records outside
// it on at least one side and a gap inside.
std::vector<MedianRecord> Records() {
  std::vector<MedianRecord> records;
  for (int year = 1940; year <= 2035; ++year) {
    if (year >= 1971 && year <= 1974) continue;
    const int k = year - 1940;
    records.push_back({year, static_cast<float>(year - 1900),
                       static_cast<float>(5.0 + 0.4 * std::sin(0.7 * k) - 0.002 * k)});
  }
  return records;
}

struct SpanCase {
  const char* name;
  YearSpan years;
};

const SpanCase Spans[] = {
    {"five years", {2000, 2004}},      {"twenty years", {1990, 2009}},
    {"the default", {1948, 2023}},     {"1957 to 2026", {1957, 2026}},
    {"a hundred years", {1930, 2029}},
};

TEST(MonthTrendSpan, LineRunsFromFirstToLastYearAndEachYearOfTheSpanHasOneSlot) {
  const std::vector<MedianRecord> records = Records();
  // The straight line takes every record, inside the span or not.
  std::vector<FitPair> pairs;
  for (const MedianRecord& r : records) {
    pairs.push_back({static_cast<Extended>(r.Year), Extended{r.Fof2} - ModelMhz});
  }
  const LineFit line = FitLine(pairs, false);

  for (const SpanCase& c : Spans) {
    SCOPED_TRACE(c.name);
    const int count = c.years.Count();
    // Windows of count / order years: below three years a window's fit is singular.
    for (const int order : {1, std::min(6, count / 3), std::min(20, count / 3)}) {
      SCOPED_TRACE(order);
      RecordingSink sink;
      DrawMonthTrend(ComputeMonthTrend(records, {}, ConstantModel(),
                                       {.trendOrder = order, .study = {.years = c.years}}),
                     sink);

      EXPECT_EQ(PointsOf(sink.ops, Chart::Chart1, 0).size(), records.size());
      EXPECT_EQ(PointsOf(sink.ops, Chart::Chart3, 0).size(), records.size());

      const auto ends = PointsOf(sink.ops, Chart::Chart3, 1);
      ASSERT_EQ(ends.size(), 2u);
      for (int i = 0; i < 2; ++i) {
        const int year = i == 0 ? c.years.first : c.years.last;
        EXPECT_EQ(ends[i].x, year);
        const double y =
            static_cast<double>((Extended{line.A} * static_cast<float>(year) + line.B) * 1000.0f);
        EXPECT_TRUE(test::SameValue(ends[i].y, y)) << year;
      }

      // The slots hold the span's years only; the records outside it reach no slot.
      std::vector<float> slots(static_cast<std::size_t>(count), MissingValue);
      for (const MedianRecord& r : records) {
        if (r.Year >= c.years.first && r.Year <= c.years.last) {
          slots[static_cast<std::size_t>(r.Year - c.years.first)] =
              StoreFloat(Extended{r.Fof2} - ModelMhz);
        }
      }
      std::vector<float> fit(slots.size()), smooth(slots.size()), windows(slots.size());
      SmoothHarmonic(slots, order, fit, smooth, windows, MissingValue, MonthTrendMinimumCoverage);
      const auto curve = PointsOf(sink.ops, Chart::Chart3, 2);
      ASSERT_EQ(curve.size(), static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) {
        EXPECT_EQ(curve[i].x, c.years.first + i);
        const bool gap = smooth[i] == MissingValue;
        const double y = gap ? std::nan("") : static_cast<double>(smooth[i]) * 1000.0;
        EXPECT_TRUE(test::SameValue(curve[i].y, y)) << c.years.first + i;
      }
    }
  }
}

// An order as long as the span is taken (its windows of one year then meet the arithmetic error of
// a singular fit, as any order does whose windows are too short); a longer one is refused.
TEST(MonthTrendSpan, TakesOrdersUpToTheSpansLength) {
  const std::vector<MedianRecord> records = Records();
  for (const SpanCase& c : Spans) {
    SCOPED_TRACE(c.name);
    const Study study{.years = c.years};
    RecordingSink accepted;
    try {
      DrawMonthTrend(ComputeMonthTrend(records, {}, ConstantModel(),
                                       {.trendOrder = c.years.Count(), .study = study}),
                     accepted);
    } catch (const FloatError&) {
    }
    EXPECT_FALSE(PointsOf(accepted.ops, Chart::Chart3, 0).empty());
    RecordingSink refused;
    EXPECT_THROW(
        DrawMonthTrend(ComputeMonthTrend(records, {}, ConstantModel(),
                                         {.trendOrder = c.years.Count() + 1, .study = study}),
                       refused),
        std::invalid_argument);
    EXPECT_TRUE(refused.ops.empty());
  }
}

TEST(MonthTrendSpan, ScatterTitleNamesAnIndexOtherThanTheObservedFlux) {
  struct Case {
    SolarIndex index;
    Regression regression;
    const char* title;
  };
  const Case cases[] = {
      {SolarIndex::F107, Regression::Fof2, "fof2[МГц]  R2= 0.87   Corr= 0.93"},
      {SolarIndex::F107, Regression::Ne, "Ne[см-3]  R2= 0.87   Corr= 0.93"},
      {SolarIndex::F107Adjusted, Regression::Fof2, "fof2[МГц] от F10,7adj  R2= 0.87   Corr= 0.93"},
      {SolarIndex::F107P, Regression::Ne, "Ne[см-3] от F10,7P  R2= 0.87   Corr= 0.93"},
      {SolarIndex::Sunspots, Regression::Fof2, "fof2[МГц] от SN  R2= 0.87   Corr= 0.93"},
  };
  const std::vector<MedianRecord> records = {{1950, 100.0f, 9.0f}, {1951, 120.0f, 9.5f}};
  RegressionTable f2 = ConstantModel();
  RegressionTable ne;
  ne.B.fill(1000000.0f);
  for (RegressionTable* table : {&f2, &ne}) {
    table->R2.fill(0.87f);
    table->Corr.fill(0.93f);
  }
  for (const Case& c : cases) {
    RecordingSink sink;
    DrawMonthTrend(ComputeMonthTrend(records, ne, f2,
                                     {.regression = c.regression, .study = {.index = c.index}}),
                   sink);
    ASSERT_TRUE(std::holds_alternative<TitleOp>(sink.ops.back()));
    EXPECT_EQ(std::get<TitleOp>(sink.ops.back()), (TitleOp{Chart::Chart2, c.title}));
  }
}

}  // namespace
}  // namespace fof2
