// The 10.7 cm solar flux of the Ottawa and Penticton observations (DRAO, NRC Canada), in either
// of two layouts: the CSV export "time (yyyyMMdd_HHmmss.SSS),observed_flux …,adjusted_flux …" and
// the classic fluxtable.txt (a header "fluxdate fluxtime fluxjulian …", a line of dashes, blank-
// separated rows with the time as HHMMSS UT and zero-padded fluxes). Since 1996 there are three
// readings a day; the day's value is the reading nearest 20:00 UT, the local noon at Penticton.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>

#include "data/indices/index_date.h"
#include "data/indices/index_format.h"
#include "data/indices/index_text.h"
#include "text/messages.h"

namespace fof2 {

namespace {

using namespace indices;

constexpr std::int64_t MillisPerDay = 86'400'000;
constexpr std::int64_t NoonReading = 20 * 3'600'000;  // 20:00 UT

struct Reading {
  std::int64_t millis = 0;  // of the UT day
  std::string observed;     // shortest decimal texts; empty: none
  std::string adjusted;
};

// Keeps, per day, the reading nearest 20:00 UT: at equal distance the earlier, at the same time
// the first in the file.
class NearestNoon {
 public:
  void Add(int day, Reading reading) {
    ++rows_;
    const auto [at, added] = days_.try_emplace(day, reading);
    if (added) return;
    const std::int64_t distance = Distance(reading.millis);
    const std::int64_t kept = Distance(at->second.millis);
    if (distance < kept || (distance == kept && reading.millis < at->second.millis)) {
      at->second = std::move(reading);
    }
  }

  IndexFileReading Finish() {
    IndexFileReading result;
    result.rows = rows_;
    result.columns = {{"f107obs", {}}, {"f107adj", {}}};
    for (const auto& [day, reading] : days_) {
      if (!reading.observed.empty()) result.columns[0].values.emplace(day, reading.observed);
      if (!reading.adjusted.empty()) result.columns[1].values.emplace(day, reading.adjusted);
    }
    return result;
  }

 private:
  static std::int64_t Distance(std::int64_t millis) {
    return millis > NoonReading ? millis - NoonReading : NoonReading - millis;
  }
  std::map<int, Reading> days_;
  std::int64_t rows_ = 0;
};

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The milliseconds of the day of HHMMSS[.SSS] digits, or -1.
std::int64_t MillisOfTime(std::string_view hhmmss, std::string_view fraction) {
  if (hhmmss.size() != 6 || !AllDigits(hhmmss)) return -1;
  if (!fraction.empty() && (fraction.size() > 3 || !AllDigits(fraction))) return -1;
  const int hours = Number(hhmmss.substr(0, 2));
  const int minutes = Number(hhmmss.substr(2, 2));
  const int seconds = Number(hhmmss.substr(4, 2));
  if (hours > 23 || minutes > 59 || seconds > 59) return -1;
  std::int64_t millis = (hours * 3600 + minutes * 60 + seconds) * std::int64_t{1000};
  if (!fraction.empty()) {
    std::int64_t part = Number(fraction);
    for (std::size_t i = fraction.size(); i < 3; ++i) part *= 10;
    millis += part;
  }
  return millis < MillisPerDay ? millis : -1;
}

std::optional<int> DayOfDigits(std::string_view yyyymmdd) {
  if (yyyymmdd.size() != 8 || !AllDigits(yyyymmdd)) return std::nullopt;
  return DayOfFields(yyyymmdd.substr(0, 4), yyyymmdd.substr(4, 2), yyyymmdd.substr(6, 2));
}

// A flux field: empty is no reading of it.
std::string Flux(const std::string& path, int line, std::string_view what, std::string_view field) {
  return field.empty() ? std::string() : ValueText(path, line, what, field);
}

std::size_t FieldNamed(const std::vector<std::string_view>& fields, std::string_view prefix) {
  return static_cast<std::size_t>(
      std::find_if(fields.begin(), fields.end(),
                   [&](std::string_view f) { return f.starts_with(prefix); }) -
      fields.begin());
}

// The CSV export: rows "yyyyMMdd_HHmmss.SSS,observed,adjusted".
IndexFileReading ReadExport(std::string_view text, const std::string& path) {
  NearestNoon days;
  std::vector<std::string_view> header;
  std::size_t time = 0, observed = 0, adjusted = 0;
  ForEachLine(text, [&](int line, std::string_view content) {
    if (Trim(content).empty()) return true;
    const std::vector<std::string_view> fields = SplitAt(content, ',');
    if (header.empty()) {
      header = fields;
      time = FieldNamed(header, "time");
      observed = FieldNamed(header, "observed_flux");
      adjusted = FieldNamed(header, "adjusted_flux");
      if (time == header.size() || observed == header.size() || adjusted == header.size()) {
        throw LineError(path, line,
                        Tr("the header does not name time, observed_flux and adjusted_flux"));
      }
      return true;
    }
    if (fields.size() != header.size()) {
      throw LineError(path, line,
                      TrFormat("has {1} fields, the header {2}",
                               {std::to_string(fields.size()), std::to_string(header.size())}));
    }
    const std::string_view stamp = fields[time];
    const std::size_t point = std::min(stamp.find('.'), stamp.size());
    const std::optional<int> day =
        stamp.size() >= 15 && stamp[8] == '_' ? DayOfDigits(stamp.substr(0, 8)) : std::nullopt;
    const std::int64_t millis =
        day ? MillisOfTime(stamp.substr(9, point - 9),
                           point < stamp.size() ? stamp.substr(point + 1) : std::string_view{})
            : -1;
    if (millis < 0) {
      throw LineError(path, line,
                      TrFormat("time '{1}' is not yyyyMMdd_HHmmss.SSS", {fields[time]}));
    }
    days.Add(*day, {millis, Flux(path, line, "observed_flux", fields[observed]),
                    Flux(path, line, "adjusted_flux", fields[adjusted])});
    return true;
  });
  return days.Finish();
}

// fluxtable.txt: blank-separated rows "fluxdate fluxtime … fluxobsflux fluxadjflux …".
IndexFileReading ReadFluxTable(std::string_view text, const std::string& path) {
  NearestNoon days;
  std::vector<std::string_view> header;
  std::size_t date = 0, time = 0, observed = 0, adjusted = 0;
  ForEachLine(text, [&](int line, std::string_view content) {
    const std::vector<std::string_view> fields = SplitBlanks(content);
    if (fields.empty()) return true;
    if (header.empty()) {
      header = fields;
      date = FieldNamed(header, "fluxdate");
      time = FieldNamed(header, "fluxtime");
      observed = FieldNamed(header, "fluxobsflux");
      adjusted = FieldNamed(header, "fluxadjflux");
      if (std::max({date, time, observed, adjusted}) == header.size()) {
        throw LineError(path, line,
                        Tr("the header does not name fluxdate, fluxtime, fluxobsflux and "
                           "fluxadjflux"));
      }
      return true;
    }
    if (fields[0].find_first_not_of('-') == std::string_view::npos) return true;  // the dashes
    if (fields.size() != header.size()) {
      throw LineError(path, line,
                      TrFormat("has {1} fields, the header {2}",
                               {std::to_string(fields.size()), std::to_string(header.size())}));
    }
    const std::optional<int> day = DayOfDigits(fields[date]);
    if (!day) {
      throw LineError(path, line, TrFormat("fluxdate '{1}' is not yyyymmdd", {fields[date]}));
    }
    const std::int64_t millis = MillisOfTime(fields[time], {});
    if (millis < 0) {
      throw LineError(path, line, TrFormat("fluxtime '{1}' is not HHMMSS", {fields[time]}));
    }
    days.Add(*day, {millis, Flux(path, line, "fluxobsflux", fields[observed]),
                    Flux(path, line, "fluxadjflux", fields[adjusted])});
    return true;
  });
  return days.Finish();
}

}  // namespace

IndexFileReading ReadDrao(std::string_view text, const std::string& path, const std::string&) {
  std::string_view first;
  ForEachLine(text, [&](int, std::string_view content) {
    first = Trim(content);
    return first.empty();
  });
  if (first.starts_with("fluxdate")) return ReadFluxTable(text, path);
  if (first.starts_with("time")) return ReadExport(text, path);
  throw FileError(path, std::string(Tr("is neither a DRAO CSV export (a header beginning "
                                       "\"time\") nor a fluxtable.txt (a header beginning "
                                       "\"fluxdate\")")));
}

}  // namespace fof2
