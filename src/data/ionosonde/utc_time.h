// Times of ionosonde samples: ISO 8601 texts read exactly into microseconds since
// 1970-01-01T00:00Z, and the proleptic Gregorian calendar of the days they fall on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fof2 {

// Microseconds since 1970-01-01T00:00:00Z (negative before).
using Micros = std::int64_t;

inline constexpr Micros MicrosPerSecond = 1'000'000;
inline constexpr Micros MicrosPerMinute = 60 * MicrosPerSecond;
inline constexpr Micros MicrosPerHour = 60 * MicrosPerMinute;
inline constexpr Micros MicrosPerDay = 24 * MicrosPerHour;

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  auto operator<=>(const CivilDate&) const = default;
};

// Days since 1970-01-01 of a real Gregorian date, and back.
std::int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(std::int64_t days);

// The day number of a time, rounding towards the past (so 1969-12-31T23:00 is day -1).
std::int64_t DayOf(Micros time);

// Reads "YYYY-MM-DD[T| ]HH:MM[:SS[.fraction]][Z|+HH:MM|-HH:MM|+HHMM|-HHMM]", the whole text: a
// real date, hours 0 to 23, minutes 0 to 59, seconds 0 to 60; no zone means UTC. A fraction
// finer than a microsecond that is not zero counts as one microsecond more, so that a time just
// after a window's edge never falls inside it. None when the text is not such a time.
std::optional<Micros> ParseIsoTime(std::string_view text);

// "YYYY-MM-DDTHH:MM:SSZ", with ".ffffff" before the Z when the time is not a whole second.
std::string FormatIsoTime(Micros time);

// "YYYY-MM-DD".
std::string FormatDate(const CivilDate& date);

}  // namespace fof2
