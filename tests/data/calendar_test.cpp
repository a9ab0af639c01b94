// The archives' calendar: every fourth year is a leap year, centuries included; day numbers.
#include "data/calendar.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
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
    EXPECT_EQ(DaysInYear(year), days) << year;
  }
}

TEST(DayOfYear, CountsTheMonthsBeforeWithFebruaryLongInEveryFourthYear) {
  const struct {
    int year, month, day;
    std::optional<int> number;
  } cases[] = {
      {2001, 1, 1, 1},
      {2001, 3, 1, 60},
      {2004, 3, 1, 61},
      {2001, 12, 31, 365},
      {2004, 12, 31, 366},
      {1900, 3, 1, 61},
      {2001, 2, 29, 60},
      {2001, 2, 31, 62},
      {2001, 1, 0, 0},
      {2001, 4, -2, 88},
      {2001, 0, 5, 5},
      {2001, -3, 40, 40},
      {2001, 13, 1, std::nullopt},
      {2001, 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
      {2001, 2, std::numeric_limits<int>::max(), std::nullopt},
      {2001, 12, std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 334},
      {2001, 99, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DayOfYear(c.year, c.month, c.day), c.number)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(DaysInMonth, MonthOutsideTheYearIsAnError) {
  EXPECT_THROW(DaysInMonth(1960, 0), std::out_of_range);
  EXPECT_THROW(DaysInMonth(1960, 13), std::out_of_range);
}

}  // namespace
}  // namespace fof2
