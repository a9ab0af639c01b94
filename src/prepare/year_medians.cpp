// The medians of one year: the F10.7 list from the index file, the fof2 list from the record files.
#include "prepare/year_medians.h"

#include <cstdio>
#include <vector>

#include "analysis/float_arithmetic.h"
#include "data/calendar.h"
#include "data/daily_record.h"
#include "data/file_error.h"
#include "data/index_file.h"
#include "prepare/build_cancelled.h"
#include "prepare/select_median.h"

namespace fof2 {

namespace {

// The x87 comparison: a NaN is an invalid operation, reported against the file it came from.
bool IsPositiveFlux(float flux, const std::string& indexPath, int year, int month, int day) {
  try {
    return Greater(Extended{flux}, 0);
  } catch (const FloatError& error) {
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    throw FileError(indexPath, std::string("F10.7 of ") + date + ": " + error.what());
  }
}

}  // namespace

float Fof2Megahertz(std::int16_t kHz) {
  // The product in extended precision with the double constant, stored once as a float.
  return StoreFloat(static_cast<Extended>(kHz) * 0.001);
}

YearMedians ComputeYearMedians(const ArchiveRoots& roots, int year,
                               const std::function<bool()>& stopRequested) {
  YearMedians result;
  result.year = year;
  result.indexPath = IndexFilePath(roots, year);
  std::optional<IndexStream> index = OpenIndexFile(result.indexPath);
  if (!index) return result;
  result.indexOpened = true;

  std::vector<float> f107;
  std::vector<float> fof2;
  for (int month = 1; month <= 12; ++month) {
    if (stopRequested()) throw BuildCancelled();
    const int days = DaysInMonth(year, month);
    f107.clear();
    fof2.clear();
    // Every day is read, whatever its value, so that the stream stands at the next month's start.
    for (int day = 1; day <= days; ++day) {
      const std::optional<float> flux = ReadIndexDay(*index);
      if (flux && IsPositiveFlux(*flux, result.indexPath, year, month, day)) f107.push_back(*flux);
    }
    if (f107.empty()) continue;  // no record file of this month is opened

    // All days of the month, also those without a positive F10.7: the medians are not paired.
    for (int day = 1; day <= days; ++day) {
      if (stopRequested()) throw BuildCancelled();
      const std::optional<DailyRecord> record =
          ReadDailyRecord(DailyRecordPath(roots, year, month, day));
      if (!record) continue;
      for (const std::int16_t kHz : record->Fof2Values) {
        if (kHz > 0) fof2.push_back(Fof2Megahertz(kHz));
      }
    }
    if (fof2.empty()) continue;
    result.months[month - 1] = MonthMedians{SelectMedian(f107), SelectMedian(fof2)};
  }
  result.indexIncomplete = index->incomplete;
  return result;
}

}  // namespace fof2
