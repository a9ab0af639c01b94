// The texts of figure captions and the month grid's panel titles.
#include "views/figure_caption.h"

#include <cstdio>

#include "data/c_locale.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// Between the parts of a caption.
constexpr std::string_view Separator = " · ";

constexpr const char* MonthNames[] = {"январь",   "февраль", "март",   "апрель",
                                      "май",      "июнь",    "июль",   "август",
                                      "сентябрь", "октябрь", "ноябрь", "декабрь"};

// "%.2f" with a point and a true minus sign (U+2212) for a negative value.
std::string Number(double value, const char* format) {
  if (!IsAvailable(value)) return std::string(Tr("н/д"));
  char text[64];
  {
    const CLocaleScope cLocale;
    std::snprintf(text, sizeof text, format, value);
  }
  std::string shown = text;
  if (!shown.empty() && shown.front() == '-') shown.replace(0, 1, "\u2212");
  return shown;
}

std::string Joined(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += Separator;
    text += part;
  }
  return text;
}

std::string SpanText(const YearSpan& years) {
  return std::to_string(years.first) + "\u2013" + std::to_string(years.last);
}

std::string RegressionText(const MonthTrendSelection& selection) {
  const char* regression =
      selection.regression == Regression::Ne ? "регрессия Ne" : "регрессия fof2";
  return TrFormat("{1} от {2}", {Tr(regression), Tr(Describe(selection.study.index).label)});
}

// The least-squares slope and the half width of its 95 % interval: "−7.48 ± 2.37".
std::string OlsText(const OlsTrend& ols) {
  const double half = (ols.ciHigh - ols.ciLow) / 2;
  return Number(ols.slope, "%.2f") + " ± " + Number(half, "%.2f");
}

}  // namespace

std::string MonthName(int month) {
  if (month < 1 || month > 12) return std::to_string(month);
  return std::string(Tr(MonthNames[month - 1]));
}

std::string TrendUncertaintyText(const TrendStatistics& statistics) {
  const SenSlope& sen = statistics.sen;
  return TrFormat("{1} кГц/год (МНК, 95 %), Сен {2} [{3}, {4}]",
                  {OlsText(statistics.ols), Number(sen.slope, "%.2f"), Number(sen.ciLow, "%.1f"),
                   Number(sen.ciHigh, "%.1f")});
}

std::string MonthTrendCaption(const std::string& place, const MonthTrendSelection& selection,
                              const TrendStatistics& statistics) {
  return Joined({place, MonthName(selection.monthIndex + 1), RegressionText(selection),
                 SpanText(selection.study.years),
                 TrFormat("тренд {1}", {TrendUncertaintyText(statistics)})});
}

std::string MonthGridCaption(const std::string& place, const MonthTrendSelection& selection) {
  return Joined({place, RegressionText(selection), SpanText(selection.study.years),
                 std::string(Tr("тренды МНК ± 95 %, кГц/год"))});
}

std::string MonthPanelTitle(int month, const TrendStatistics& statistics) {
  return MonthName(month) + " " + OlsText(statistics.ols);
}

std::string FitQualityCaption(const std::string& place, const Study& study, FitQuantity quantity) {
  const char* what = quantity == FitQuantity::R2 ? "R2 регрессий Ne и fof2 по месяцам"
                                                 : "Corr регрессий Ne и fof2 по месяцам";
  return Joined({place, std::string(Tr(what)), std::string(Tr(Describe(study.index).label)),
                 SpanText(study.years)});
}

std::string YearOverviewCaption(int year) {
  return Joined(
      {std::to_string(year), std::string(Tr("суточные записи и станция × 100 по дням года"))});
}

}  // namespace fof2
