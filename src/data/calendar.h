// Month lengths of the archives' calendar: February has 29 days in every year divisible by 4.
#pragma once

#include <array>

namespace fof2 {

inline constexpr std::array<int, 12> MonthLengths = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};

// month 1 to 12; there is no century rule (the archives' own convention).
int DaysInMonth(int year, int month);

}  // namespace fof2
