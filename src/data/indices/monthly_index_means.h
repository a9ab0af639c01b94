// The monthly value of each daily index, the one definition the analyses use: the mean of the
// index's daily values over the month's days that have one, missing when fewer than a minimum of
// days have one. F10.7P is among them when the table holds F10.7obs: the mean of the days'
// F10.7P, each computed from the daily F10.7obs as the median builder computes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/indices/index_table.h"

namespace fof2 {

inline constexpr int DefaultMinimumIndexDays = 20;

struct MonthIndexValue {
  int days = 0;                // the month's days with a value
  std::optional<double> mean;  // the exact mean of those values rounded once to a double;
                               // none when days < the minimum (or 0)
};

// One index: its value for each month of the table's span.
struct MonthlyIndexSeries {
  std::string name;
  std::vector<MonthIndexValue> months;  // months[0] is the first month of the span
};

struct MonthlyIndexMeans {
  int firstYear = 0;   // of the first month with any value of any index
  int firstMonth = 0;  // 1 to 12
  int monthCount = 0;  // from the first to the last month with any value; 0 for an empty table
  // The table's indices in its order, f107p right after f107obs.
  std::vector<MonthlyIndexSeries> indexes;

  // The index of that name; null when there is none.
  const MonthlyIndexSeries* Find(std::string_view name) const;
  // The index's value for a month; a month outside the span or an unknown index has none.
  MonthIndexValue At(std::string_view name, int year, int month) const;
  // Year and month (1 to 12) of months[i].
  int YearOf(int i) const { return firstYear + (firstMonth - 1 + i) / 12; }
  int MonthOf(int i) const { return (firstMonth - 1 + i) % 12 + 1; }
};

// The means of every index of the table. A day's value is the exact decimal of its text, so the
// mean is the exact rational mean, rounded once to the nearest double (ties to even). For F10.7P
// a day's value is f32((F + S/n) / 2) from the 32-bit F10.7obs of its 81 days (averaged_flux.h;
// days beyond the table have none; an F10.7obs beyond the float range counts as none), and the
// month's value the exact mean of those floats, rounded once to a double.
MonthlyIndexMeans ComputeMonthlyIndexMeans(const IndexTable& table,
                                           int minimumDays = DefaultMinimumIndexDays);

// The daily F10.7P of the table's F10.7obs: day number to value, for the days that have one.
std::vector<std::pair<int, float>> DailyAveragedFlux(const IndexValues& observed);

}  // namespace fof2
