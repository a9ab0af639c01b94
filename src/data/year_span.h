// The span of years the analysis covers, and the marker of a year without a value.
#pragma once

#include <string>
#include <string_view>

namespace fof2 {

// The span of a study that chooses none.
inline constexpr int FirstYear = 1948;
inline constexpr int LastYear = 2023;
inline constexpr int YearCount = LastYear - FirstYear + 1;  // per-year arrays; slot 0 is 1948
inline constexpr float MissingValue = -9999.0f;

// What a study may choose: as many years as a monthly median file holds, in this range.
inline constexpr int EarliestSpanYear = 1900;
inline constexpr int LatestSpanYear = 2100;
inline constexpr int MaxSpanYears = 100;

// The years of a study, first to last inclusive; per-year arrays have Count() slots, slot 0 being
// `first`.
struct YearSpan {
  int first = FirstYear;
  int last = LastYear;

  int Count() const { return last - first + 1; }
  bool Contains(int year) const { return year >= first && year <= last; }
  bool operator==(const YearSpan&) const = default;
};

// "FIRST-LAST", for example "1957-2026". Throws std::invalid_argument saying what is wrong: not
// that form, first after last, outside EarliestSpanYear to LatestSpanYear, or more than
// MaxSpanYears years.
YearSpan ParseYearSpan(std::string_view text);

// The span as ParseYearSpan reads it.
std::string YearSpanText(const YearSpan& span);

}  // namespace fof2
