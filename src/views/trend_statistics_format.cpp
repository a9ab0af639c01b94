// The CSV and the readable texts of the trend statistics.
#include "views/trend_statistics_format.h"

#include <cstdio>

#include "data/c_locale.h"
#include "text/csv_field.h"

namespace fof2 {

namespace {

std::string Printed(const char* format, double value) {
  const CLocaleScope cLocale;
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A NaN prints as "-nan" on some platforms: the field says "nan" whatever its sign.
std::string CsvNumber(double value) { return IsAvailable(value) ? Printed("%.17g", value) : "nan"; }

struct CsvColumn {
  std::string_view name;
  double (*value)(const MonthTrendStatistics& row);
};

// The numeric columns between regression and error, in their order.
constexpr CsvColumn CsvColumns[] = {
    {"n", [](const MonthTrendStatistics& r) { return static_cast<double>(r.statistics.n); }},
    {"title_slope", [](const MonthTrendStatistics& r) { return r.titleSlope; }},
    {"ols_slope", [](const MonthTrendStatistics& r) { return r.statistics.ols.slope; }},
    {"ols_intercept", [](const MonthTrendStatistics& r) { return r.statistics.ols.intercept; }},
    {"ols_se", [](const MonthTrendStatistics& r) { return r.statistics.ols.se; }},
    {"ols_p", [](const MonthTrendStatistics& r) { return r.statistics.ols.p; }},
    {"ols_ci_low", [](const MonthTrendStatistics& r) { return r.statistics.ols.ciLow; }},
    {"ols_ci_high", [](const MonthTrendStatistics& r) { return r.statistics.ols.ciHigh; }},
    {"r1", [](const MonthTrendStatistics& r) { return r.statistics.serial.r1; }},
    {"n_eff", [](const MonthTrendStatistics& r) { return r.statistics.serial.nEff; }},
    {"eff_ci_low", [](const MonthTrendStatistics& r) { return r.statistics.serial.ciLow; }},
    {"eff_ci_high", [](const MonthTrendStatistics& r) { return r.statistics.serial.ciHigh; }},
    {"sen_slope", [](const MonthTrendStatistics& r) { return r.statistics.sen.slope; }},
    {"sen_ci_low", [](const MonthTrendStatistics& r) { return r.statistics.sen.ciLow; }},
    {"sen_ci_high", [](const MonthTrendStatistics& r) { return r.statistics.sen.ciHigh; }},
    {"mk_s", [](const MonthTrendStatistics& r) { return r.statistics.mk.s; }},
    {"mk_var_s", [](const MonthTrendStatistics& r) { return r.statistics.mk.var; }},
    {"mk_z", [](const MonthTrendStatistics& r) { return r.statistics.mk.z; }},
    {"mk_p", [](const MonthTrendStatistics& r) { return r.statistics.mk.p; }},
    {"mk_tau", [](const MonthTrendStatistics& r) { return r.statistics.mkTau; }},
    {"hr_var_s", [](const MonthTrendStatistics& r) { return r.statistics.hr.var; }},
    {"hr_z", [](const MonthTrendStatistics& r) { return r.statistics.hr.z; }},
    {"hr_p", [](const MonthTrendStatistics& r) { return r.statistics.hr.p; }},
};

std::string Fixed(double value, const char* format) {
  return IsAvailable(value) ? Printed(format, value) : "";
}

constexpr StatisticsColumn Columns[] = {
    {"month", "Месяц", [](const MonthTrendStatistics& r) { return std::to_string(r.month); }},
    {"regr", "Регрессия",
     [](const MonthTrendStatistics& r) { return std::string(RegressionName(r.regression)); }},
    {"n", "n", [](const MonthTrendStatistics& r) { return std::to_string(r.statistics.n); }},
    {"title", "Заголовок", [](const MonthTrendStatistics& r) { return SlopeText(r.titleSlope); }},
    {"OLS ± SE", "МНК ± ст. ошибка",
     [](const MonthTrendStatistics& r) {
       const OlsTrend& ols = r.statistics.ols;
       if (!IsAvailable(ols.slope) || !IsAvailable(ols.se)) return std::string();
       return SlopeText(ols.slope) + " ± " + SlopeText(ols.se);
     }},
    {"OLS p", "p МНК",
     [](const MonthTrendStatistics& r) { return PValueText(r.statistics.ols.p); }},
    {"OLS 95% CI", "95% интервал МНК",
     [](const MonthTrendStatistics& r) {
       return IntervalText(r.statistics.ols.ciLow, r.statistics.ols.ciHigh);
     }},
    {"r1", "r1",
     [](const MonthTrendStatistics& r) { return Fixed(r.statistics.serial.r1, "%.2f"); }},
    {"n_eff", "n эфф.",
     [](const MonthTrendStatistics& r) { return Fixed(r.statistics.serial.nEff, "%.1f"); }},
    {"adjusted 95% CI", "95% интервал с поправкой",
     [](const MonthTrendStatistics& r) {
       return IntervalText(r.statistics.serial.ciLow, r.statistics.serial.ciHigh);
     }},
    {"Sen slope", "Наклон Сена",
     [](const MonthTrendStatistics& r) { return SlopeText(r.statistics.sen.slope); }},
    {"Sen 95% CI", "95% интервал Сена",
     [](const MonthTrendStatistics& r) {
       return IntervalText(r.statistics.sen.ciLow, r.statistics.sen.ciHigh);
     }},
    {"MK p", "p Манна–Кендалла",
     [](const MonthTrendStatistics& r) { return PValueText(r.statistics.mk.p); }},
    {"HR p", "p Хамеда–Рао",
     [](const MonthTrendStatistics& r) { return PValueText(r.statistics.hr.p); }},
};

}  // namespace

std::string_view RegressionName(Regression regression) {
  return regression == Regression::Ne ? "ne" : "fof2";
}

std::string TrendStatisticsCsvHeader() {
  std::string header = "month,regression";
  for (const CsvColumn& column : CsvColumns) (header += ',') += column.name;
  return header + ",error";
}

std::string TrendStatisticsCsvLine(const MonthTrendStatistics& row) {
  std::string line = std::to_string(row.month) + "," + std::string(RegressionName(row.regression));
  for (const CsvColumn& column : CsvColumns) {
    line += ',';
    line += row.error.empty() ? CsvNumber(column.value(row)) : "nan";
  }
  return line + "," + CsvField(row.error);
}

std::string TrendStatisticsCsv(std::span<const MonthTrendStatistics> rows) {
  std::string text = TrendStatisticsCsvHeader() + "\n";
  for (const MonthTrendStatistics& row : rows) text += TrendStatisticsCsvLine(row) + "\n";
  return text;
}

std::string SlopeText(double kHzPerYear) { return Fixed(kHzPerYear, "%.2f"); }

std::string IntervalText(double low, double high) {
  if (!IsAvailable(low) || !IsAvailable(high)) return "";
  std::string text = "[";
  text += SlopeText(low);
  text += ", ";
  text += SlopeText(high);
  return text + "]";
}

std::string PValueText(double p) {
  if (!IsAvailable(p)) return "";
  const std::string mark = p < SignificanceLevel ? "*" : " ";
  return (p < 0.001 ? std::string("<0.001") : Printed("%.3f", p)) + mark;
}

std::span<const StatisticsColumn> StatisticsColumns() { return Columns; }

}  // namespace fof2
