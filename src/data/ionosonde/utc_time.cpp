// ISO 8601 times read digit by digit (no locale, no floating point) and the Gregorian calendar
// in whole-day arithmetic.
#include "data/ionosonde/utc_time.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace fof2 {

namespace {

constexpr bool IsLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

constexpr int GregorianDaysInMonth(int year, int month) {
  constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : lengths[month - 1];
}

// Reads exactly `count` digits at `p` into `value`.
bool Digits(const char*& p, const char* end, int count, int& value) {
  if (end - p < count) return false;
  int v = 0;
  for (int i = 0; i < count; ++i) {
    const unsigned d = static_cast<unsigned char>(p[i]) - '0';
    if (d > 9) return false;
    v = v * 10 + static_cast<int>(d);
  }
  value = v;
  p += count;
  return true;
}

bool Expect(const char*& p, const char* end, char c) {
  if (p == end || *p != c) return false;
  ++p;
  return true;
}

}  // namespace

std::int64_t DaysFromCivil(const CivilDate& date) {
  // The era arithmetic of H. Hinnant's "chrono-Compatible Low-Level Date Algorithms".
  const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (date.month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

std::int64_t DayOf(Micros time) {
  const std::int64_t day = time / MicrosPerDay;
  return time % MicrosPerDay < 0 ? day - 1 : day;
}

std::optional<Micros> ParseIsoTime(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  // Rows come day by day: the text and the day number of the last date read are kept, and a
  // date written as the last one was is not read again.
  constexpr std::size_t DateSize = 10;  // YYYY-MM-DD
  thread_local std::array<char, DateSize> lastText{'1', '9', '7', '0', '-',
                                                   '0', '1', '-', '0', '1'};
  thread_local std::int64_t lastDays = 0;
  const bool sameDate = text.size() >= DateSize && std::memcmp(p, lastText.data(), DateSize) == 0;
  CivilDate date;
  int hour = 0, minute = 0, second = 0;
  if (sameDate) {
    p += DateSize;
  } else if (!Digits(p, end, 4, date.year) || !Expect(p, end, '-') ||
             !Digits(p, end, 2, date.month) || !Expect(p, end, '-') ||
             !Digits(p, end, 2, date.day)) {
    return std::nullopt;
  }
  if (p == end || (*p != 'T' && *p != ' ')) return std::nullopt;
  ++p;
  if (!Digits(p, end, 2, hour) || !Expect(p, end, ':') || !Digits(p, end, 2, minute)) {
    return std::nullopt;
  }
  Micros fraction = 0;
  if (p != end && *p == ':') {
    ++p;
    if (!Digits(p, end, 2, second)) return std::nullopt;
    if (p != end && *p == '.') {
      ++p;
      // Digit by digit into microseconds (a table, not a division per digit: every row has some).
      constexpr Micros scales[] = {100'000, 10'000, 1'000, 100, 10, 1};
      const char* digits = p;
      bool finer = false;
      for (; p != end && static_cast<unsigned>(static_cast<unsigned char>(*p) - '0') <= 9; ++p) {
        const auto place = static_cast<std::size_t>(p - digits);
        if (place < std::size(scales)) {
          fraction += (*p - '0') * scales[place];
        } else if (*p != '0') {
          finer = true;
        }
      }
      if (p == digits) return std::nullopt;
      if (finer) ++fraction;
    }
  }
  Micros zone = 0;
  if (p != end && *p == 'Z') {
    ++p;
  } else if (p != end && (*p == '+' || *p == '-')) {
    const int sign = *p == '-' ? -1 : 1;
    ++p;
    int zoneHours = 0, zoneMinutes = 0;
    if (!Digits(p, end, 2, zoneHours)) return std::nullopt;
    if (p != end && *p == ':') ++p;
    if (!Digits(p, end, 2, zoneMinutes) || zoneHours > 23 || zoneMinutes > 59) return std::nullopt;
    zone = sign * (zoneHours * MicrosPerHour + zoneMinutes * MicrosPerMinute);
  }
  if (p != end || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  if (!sameDate) {
    if (date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > GregorianDaysInMonth(date.year, date.month)) {
      return std::nullopt;
    }
    lastDays = DaysFromCivil(date);
    std::memcpy(lastText.data(), text.data(), DateSize);
  }
  return lastDays * MicrosPerDay + hour * MicrosPerHour + minute * MicrosPerMinute +
         second * MicrosPerSecond + fraction - zone;
}

std::string FormatIsoTime(Micros time) {
  const std::int64_t day = DayOf(time);
  const Micros ofDay = time - day * MicrosPerDay;
  const CivilDate date = CivilFromDays(day);
  const auto seconds = static_cast<int>(ofDay / MicrosPerSecond);
  const auto micros = static_cast<int>(ofDay % MicrosPerSecond);
  char text[48];
  int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", date.year, date.month,
                        date.day, seconds / 3600, seconds / 60 % 60, seconds % 60);
  if (micros != 0) n += std::snprintf(text + n, sizeof text - n, ".%06d", micros);
  std::snprintf(text + n, sizeof text - n, "Z");
  return text;
}

std::string FormatDate(const CivilDate& date) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace fof2
