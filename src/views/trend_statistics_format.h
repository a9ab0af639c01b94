// How the trend statistics are written: the CSV (the batch command and the window's save) and
// the readable columns (the batch table and the window's dialog). Independent of the locale.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "views/month_trend_statistics.h"

namespace fof2 {

// "month,regression,n,title_slope,…,hr_p,error" without a line end.
std::string TrendStatisticsCsvHeader();

// One row: numbers as "%.17g", "nan" where not available (every number of a row with an error),
// the error quoted as CSV quotes a field when it holds a comma, a quote or a line end.
std::string TrendStatisticsCsvLine(const MonthTrendStatistics& row);

// The header and every row, each line ending in "\n".
std::string TrendStatisticsCsv(std::span<const MonthTrendStatistics> rows);

// "fof2" or "ne".
std::string_view RegressionName(Regression regression);

// Readable pieces; each gives "" for a value that is not available.
std::string SlopeText(double kHzPerYear);           // "-6.25"
std::string IntervalText(double low, double high);  // "[-14.02, 1.52]"
std::string PValueText(double p);                   // "0.113 ", "0.021*", "<0.001*"
inline constexpr double SignificanceLevel = 0.05;   // a p below it is marked "*"

// One column of the readable table: its headings in the batch front end and in the window, and
// its text for a row without an error.
struct StatisticsColumn {
  std::string_view header;
  std::string_view windowHeader;
  std::string (*text)(const MonthTrendStatistics& row);
};

// Month, regression, n, title slope, OLS slope ± SE, OLS p, OLS interval, r1, n_eff, adjusted
// interval, Sen's slope, Sen's interval, Mann–Kendall p, Hamed–Rao p. The first two are filled
// for rows with an error as well.
std::span<const StatisticsColumn> StatisticsColumns();

}  // namespace fof2
