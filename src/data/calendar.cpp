// Month lengths of the archives' calendar.
#include "data/calendar.h"

#include <cstdint>
#include <limits>

namespace fof2 {

int DaysInMonth(int year, int month) {
  // at() keeps a month outside 1 to 12 from reading past the table (std::out_of_range).
  const int length = MonthLengths.at(static_cast<std::size_t>(month - 1));
  return month == 2 && year % 4 == 0 ? length + 1 : length;
}

int DaysInYear(int year) {
  int days = 0;
  for (int month = 1; month <= 12; ++month) days += DaysInMonth(year, month);
  return days;
}

std::optional<int> DayOfYear(int year, int month, int day) {
  if (month > 12) return std::nullopt;
  // Summed wide: a station file may hold any day, up to the largest int.
  std::int64_t number = day;
  for (int k = 1; k < month; ++k) number += DaysInMonth(year, k);
  if (number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace fof2
