// Month lengths of the archives' calendar: February has 29 days in every year divisible by 4.
#pragma once

#include <array>
#include <optional>

namespace fof2 {

inline constexpr std::array<int, 12> MonthLengths = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};

// month 1 to 12; there is no century rule (the archives' own convention).
int DaysInMonth(int year, int month);

// 366 in every year divisible by 4, 365 otherwise.
int DaysInYear(int year);

// The day's number within its year, 1 for 1 January: the day plus the lengths of the months
// before `month` in that year. A month of 1 or less gives the day itself; the day is not checked
// against its month. No number for a month above 12, which the month lengths do not cover, nor
// for a day so large that its number passes the largest int.
std::optional<int> DayOfYear(int year, int month, int day);

}  // namespace fof2
