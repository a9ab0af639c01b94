// Month lengths of the archives' calendar: every fourth year is a leap year, centuries included.
#include "data/calendar.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fof2 {
namespace {

TEST(DaysInMonth, FebruaryHas29DaysInEveryYearDivisibleByFour) {
  struct Case {
    int year;
    int february;
  };
  for (const Case c :
       {Case{1900, 29}, Case{2000, 29}, Case{2100, 29}, Case{1960, 29}, Case{1959, 28},
        Case{1961, 28}, Case{2023, 28}, Case{0, 29}, Case{-4, 29}, Case{-1, 28}}) {
    EXPECT_EQ(DaysInMonth(c.year, 2), c.february) << c.year;
  }
}

TEST(DaysInMonth, OtherMonthsAndYearLengths) {
  const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int year : {1900, 1959, 1960}) {
    int days = 0;
    for (int month = 1; month <= 12; ++month) {
      days += DaysInMonth(year, month);
      if (month != 2) {
        EXPECT_EQ(DaysInMonth(year, month), lengths[month - 1]) << month;
      }
    }
    EXPECT_EQ(days, year % 4 == 0 ? 366 : 365) << year;
  }
}

TEST(DaysInMonth, MonthOutsideTheYearIsAnError) {
  EXPECT_THROW(DaysInMonth(1960, 0), std::out_of_range);
  EXPECT_THROW(DaysInMonth(1960, 13), std::out_of_range);
}

}  // namespace
}  // namespace fof2
