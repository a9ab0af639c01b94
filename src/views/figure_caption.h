// The caption line of a figure, naming what its charts show: the study's folder (its station),
// the month, the regression and its solar index, the span, and the trend with its uncertainty
// from the trend statistics. In the language of the run; numbers with a point and a true minus.
#pragma once

#include <string>

#include "analysis/trend_statistics.h"
#include "data/study_config.h"
#include "views/fit_quality.h"
#include "views/month_trend.h"

namespace fof2 {

// The month's name, 1 (January) to 12: "июль", "July".
std::string MonthName(int month);

// "−7.48 ± 2.37 кГц/год (МНК, 95 %), Сен −8.13 [−12.0, −4.6]": the least-squares slope with the
// half width of its 95 % interval and Sen's slope with its 95 % interval; what is not available
// is said to be so ("н/д").
std::string TrendUncertaintyText(const TrendStatistics& statistics);

// "QZ421 · июль · регрессия fof2 от F10,7 · 1948–2023 · тренд −7.48 ± 2.37 кГц/год (МНК, 95 %),
// Сен −8.13 [−12.0, −4.6]": the month trend view of `selection` in the folder `place`, its
// statistics those of the deviations it drew.
std::string MonthTrendCaption(const std::string& place, const MonthTrendSelection& selection,
                              const TrendStatistics& statistics);

// The twelve months' Chart3 on one page: "QZ421 · регрессия fof2 от F10,7 · 1948–2023 · тренды
// МНК ± 95 %, кГц/год".
std::string MonthGridCaption(const std::string& place, const MonthTrendSelection& selection);

// A panel of the month grid: "июль −7.48 ± 2.37".
std::string MonthPanelTitle(int month, const TrendStatistics& statistics);

// "QZ421 · R2 регрессий fof2 и Ne по месяцам · F10,7 · 1948–2023".
std::string FitQualityCaption(const std::string& place, const Study& study, FitQuantity quantity);

// "1960 · суточные записи и станция × 100 по дням года".
std::string YearOverviewCaption(int year);

}  // namespace fof2
