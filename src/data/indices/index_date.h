// The days of the daily index table: dates of the civil (Gregorian) calendar the published lists
// use, century rule included, numbered so that a run of days is a run of numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fof2 {

struct IndexDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;
  bool operator==(const IndexDate&) const = default;
};

// The days of a month of the civil calendar: February has 29 in the years divisible by 4 but not
// by 100, and in those divisible by 400.
int CivilDaysInMonth(int year, int month);

// Whether the date is a real day of the years 1 to 9999.
bool IsCivilDate(const IndexDate& date);

// The day's number, counted from 1970-01-01 (day 0); the date of a day number.
int DayNumber(const IndexDate& date);
IndexDate DateOfDay(int dayNumber);

// "YYYY-MM-DD".
std::string DayText(int dayNumber);

// The day of a "YYYY-MM-DD" text (four, two and two digits) that names a real date; nothing for
// another text.
std::optional<int> ParseDayText(std::string_view text);

// The day of the year, month and day fields of a row, each a whole decimal number (leading zeros
// allowed); nothing when they are not numbers or name no real date.
std::optional<int> DayOfFields(std::string_view year, std::string_view month, std::string_view day);

}  // namespace fof2
