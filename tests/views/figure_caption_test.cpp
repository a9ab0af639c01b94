// Figure captions: every part named, the least-squares interval's half width, Sen's interval,
// a true minus, what is not available said so, in both languages.
#include "views/figure_caption.h"

#include <gtest/gtest.h>

#include <string>

#include "text/messages.h"

namespace fof2 {
namespace {

struct InLanguage {
  explicit InLanguage(Language language) { SetLanguage(language); }
  ~InLanguage() { SetLanguage(Language::Default); }
};

TrendStatistics Statistics() {
  TrendStatistics s;
  s.n = 70;
  s.ols.slope = -7.4849;
  s.ols.ciLow = -9.8549;  // half width 2.37
  s.ols.ciHigh = -5.1149;
  s.sen.slope = -8.1251;
  s.sen.ciLow = -12.04;
  s.sen.ciHigh = -4.56;
  return s;
}

TEST(FigureCaption, NamesThePlaceMonthRegressionSpanAndTrend) {
  MonthTrendSelection july{6, Regression::Fof2, 6, Study{{1957, 2020}, SolarIndex::F107P}};
  EXPECT_EQ(MonthTrendCaption("QZ421", july, Statistics()),
            "QZ421 · июль · регрессия fof2 от F10,7P · 1957–2020 · тренд −7.48 ± 2.37 кГц/год "
            "(МНК, 95 %), Сен −8.13 [−12.0, −4.6]");
  const InLanguage english(Language::English);
  july.regression = Regression::Ne;
  july.monthIndex = 0;
  july.study = Study{};
  EXPECT_EQ(MonthTrendCaption("juliusruh", july, Statistics()),
            "juliusruh · January · Ne regression vs F10.7 · 1948–2023 · trend −7.48 ± 2.37 kHz/yr "
            "(OLS, 95 %), Sen −8.13 [−12.0, −4.6]");
}

TEST(FigureCaption, APositiveTrendHasNoSignAndAMissingOneIsSaidToBe) {
  TrendStatistics up = Statistics();
  up.ols = {0.5, 0, 0, 0, 0.25, 0.75};
  up.sen = {0.004, -0.04, 1.0};
  EXPECT_EQ(TrendUncertaintyText(up), "0.50 ± 0.25 кГц/год (МНК, 95 %), Сен 0.00 [−0.0, 1.0]");
  const TrendStatistics none;  // fewer than three points
  EXPECT_EQ(TrendUncertaintyText(none), "н/д ± н/д кГц/год (МНК, 95 %), Сен н/д [н/д, н/д]");
  EXPECT_EQ(MonthPanelTitle(12, up), "декабрь 0.50 ± 0.25");
}

TEST(FigureCaption, TheOtherViewsAndTheGrid) {
  const MonthTrendSelection view{0, Regression::Fof2, 6, Study{}};
  EXPECT_EQ(MonthGridCaption("sample", view),
            "sample · регрессия fof2 от F10,7 · 1948–2023 · тренды МНК ± 95 %, кГц/год");
  EXPECT_EQ(
      FitQualityCaption("sample", Study{{1960, 2000}, SolarIndex::Sunspots}, FitQuantity::Corr),
      "sample · Corr регрессий Ne и fof2 по месяцам · SN · 1960–2000");
  EXPECT_EQ(YearOverviewCaption(1960), "1960 · суточные записи и станция × 100 по дням года");
  const InLanguage english(Language::English);
  EXPECT_EQ(FitQualityCaption("", Study{}, FitQuantity::R2),
            "R2 of the Ne and fof2 regressions by month · F10.7 · 1948–2023");
  EXPECT_EQ(MonthName(5), "May");
}

}  // namespace
}  // namespace fof2
