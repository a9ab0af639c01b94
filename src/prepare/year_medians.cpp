// The medians of one year: the index list from the index file, the fof2 list from the record files.
#include "prepare/year_medians.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "analysis/float_arithmetic.h"
#include "data/calendar.h"
#include "data/daily_record.h"
#include "data/index_file.h"
#include "data/indices/averaged_flux.h"
#include "data/indices/index_date.h"
#include "prepare/build_cancelled.h"
#include "prepare/select_median.h"
#include "storage/file_error.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// Whether a day's number is a value of the index: above zero, or from zero on for the sunspot
// number. The x87 comparison: a NaN is an invalid operation, reported against the file it came
// from.
bool IsValue(float number, const SolarIndexInfo& info, const std::string& indexPath, int year,
             int dayOfYear) {
  try {
    return info.zeroIsValue ? GreaterEqual(Extended{number}, 0) : Greater(Extended{number}, 0);
  } catch (const FloatError& error) {
    int month = 1;
    int day = dayOfYear + 1;
    while (day > DaysInMonth(year, month)) day -= DaysInMonth(year, month++);
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    throw FileError(indexPath, TrFormat("{1} of {2}: {3}", {info.plain, date, error.what()}));
  }
}

// The first `days` days of a year's index file, each day's value of the index or std::nullopt.
std::vector<std::optional<float>> ReadIndexValues(IndexStream& stream, const SolarIndexInfo& info,
                                                  const std::string& path, int year, int days) {
  std::vector<std::optional<float>> values(static_cast<std::size_t>(days));
  for (int d = 0; d < days; ++d) {
    const std::optional<float> number = ReadIndexDay(stream, info.position);
    if (number && IsValue(*number, info, path, year, d))
      values[static_cast<std::size_t>(d)] = number;
  }
  return values;
}

// The observed F10.7 of the days of `year` (−1 where there is none) in the place `flux` holds for
// them, from `first` to `first` + count − 1 of the year's days; none when there is no file.
void ReadNeighbourFlux(const ArchiveRoots& roots, int year, int first, std::span<float> flux) {
  const std::string path = IndexFilePath(roots, year);
  std::optional<IndexStream> stream = OpenIndexFile(path);
  if (!stream) return;
  const SolarIndexInfo& observed = Describe(SolarIndex::F107);
  const std::vector<std::optional<float>> values =
      ReadIndexValues(*stream, observed, path, year, first + static_cast<int>(flux.size()));
  for (std::size_t i = 0; i < flux.size(); ++i) {
    flux[i] = values[static_cast<std::size_t>(first) + i].value_or(-1.0f);
  }
}

// F10.7P for the days of the year, from its observed F10.7 and the 40 days of the neighbour years
// on either side.
std::vector<std::optional<float>> YearAveragedFlux(const ArchiveRoots& roots, int year,
                                                   const std::vector<std::optional<float>>& own) {
  const int margin = AveragedFluxMargin;
  std::vector<float> flux(own.size() + 2 * margin, -1.0f);
  ReadNeighbourFlux(roots, year - 1, DaysInYear(year - 1) - margin, std::span(flux).first(margin));
  for (std::size_t d = 0; d < own.size(); ++d) flux[margin + d] = own[d].value_or(-1.0f);
  ReadNeighbourFlux(roots, year + 1, 0, std::span(flux).last(margin));
  return AveragedFlux(flux);
}

}  // namespace

namespace detail {

float Fof2Megahertz(std::int16_t kHz) {
  // The product in extended precision with the double constant, stored once as a float.
  return StoreFloat(static_cast<Extended>(kHz) * 0.001);
}

}  // namespace detail

namespace {

// The months' medians of the year from the days' index values.
void TakeMonths(const ArchiveRoots& roots, int year, const std::vector<std::optional<float>>& daily,
                const std::function<bool()>& stopRequested, YearMedians& result) {
  std::vector<float> values;
  std::vector<float> fof2;
  int firstDay = 0;                        // of the month, in the year
  std::optional<YearRecordFolder> folder;  // opened with the first month that has index values
  for (int month = 1; month <= 12; ++month) {
    if (stopRequested()) throw BuildCancelled();
    const int days = DaysInMonth(year, month);
    values.clear();
    fof2.clear();
    for (int day = 0; day < days; ++day) {
      if (const std::optional<float>& value = daily[static_cast<std::size_t>(firstDay + day)]) {
        values.push_back(*value);
      }
    }
    firstDay += days;
    if (values.empty()) continue;  // no record file of this month is opened

    // All days of the month, also those without a value of the index: the medians are not paired.
    if (!folder) folder.emplace(roots, year);
    for (int day = 1; day <= days; ++day) {
      if (stopRequested()) throw BuildCancelled();
      long long size = -1;
      const std::optional<DailyRecord> record = folder->Read(month, day, &size);
      // A record cut short (a power cut before it reached the disk) is said, not read silently.
      if (size >= 0 && size != static_cast<long long>(DailyRecordFileSize)) {
        result.oddRecords.emplace_back(DailyRecordPath(roots, year, month, day), size);
      }
      if (!record) continue;
      for (const std::int16_t kHz : record->Fof2Values) {
        if (kHz > 0) fof2.push_back(detail::Fof2Megahertz(kHz));
      }
    }
    if (fof2.empty()) continue;
    result.months[month - 1] = MonthMedians{SelectMedian(values), SelectMedian(fof2)};
  }
}

}  // namespace

YearMedians ComputeYearMedians(const ArchiveRoots& roots, int year, SolarIndex index,
                               const std::function<bool()>& stopRequested) {
  YearMedians result;
  result.year = year;
  result.indexPath = IndexFilePath(roots, year);
  std::optional<IndexStream> stream = OpenIndexFile(result.indexPath);
  if (!stream) return result;
  result.indexOpened = true;

  // Every day is read, whatever its value; F10.7P is made of the observed F10.7.
  const SolarIndexInfo& read = Describe(index == SolarIndex::F107P ? SolarIndex::F107 : index);
  std::vector<std::optional<float>> daily =
      ReadIndexValues(*stream, read, result.indexPath, year, DaysInYear(year));
  result.indexIncomplete = stream->incomplete;
  if (index == SolarIndex::F107P) daily = YearAveragedFlux(roots, year, daily);
  TakeMonths(roots, year, daily, stopRequested, result);
  return result;
}

YearMedians ComputeYearMedians(const ArchiveRoots& roots, int year, const DailyIndexSource& source,
                               const std::function<bool()>& stopRequested) {
  YearMedians result;
  result.year = year;
  result.indexPath = TrFormat("{1}, {2}", {source.tablePath, std::to_string(year)});
  const int first = DayNumber(IndexDate{year, 1, 1});
  std::vector<std::optional<float>> daily(static_cast<std::size_t>(DaysInYear(year)));
  const auto begin = source.values->lower_bound(first);
  const auto end = source.values->lower_bound(first + DaysInYear(year));
  for (auto at = begin; at != end; ++at) {
    float value = 0;
    const std::string& text = at->second;
    // A shortest decimal text: from_chars rounds it once, to nearest; beyond the float range it
    // is no value.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc{} && stop == text.data() + text.size() && std::isfinite(value)) {
      daily[static_cast<std::size_t>(at->first - first)] = value;
    }
  }
  result.indexOpened = begin != end;
  TakeMonths(roots, year, daily, stopRequested, result);
  return result;
}

}  // namespace fof2
