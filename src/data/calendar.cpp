// Month lengths of the archives' calendar.
#include "data/calendar.h"

namespace fof2 {

int DaysInMonth(int year, int month) {
  // at() keeps a month outside 1 to 12 from reading past the table (std::out_of_range).
  const int length = MonthLengths.at(static_cast<std::size_t>(month - 1));
  return month == 2 && year % 4 == 0 ? length + 1 : length;
}

}  // namespace fof2
