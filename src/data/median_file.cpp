// Reading and writing the monthly median files with the C library's own conversions.
#include "data/median_file.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "data/c_locale.h"
#include "data/data_directory.h"
#include "data/file_error.h"
#include "data/input_file.h"

namespace fof2 {

namespace {

std::string SystemReason() { return std::strerror(errno); }

}  // namespace

std::string MedianFileName(int month) {
  if (month < 1 || month > 12) {
    throw std::out_of_range("month number " + std::to_string(month) + " is not 1 to 12");
  }
  char name[32];
  std::snprintf(name, sizeof name, "fof2_f107_%02d.dat", month);
  return name;
}

std::vector<MedianRecord> ReadMedianRecords(std::FILE* in, const std::string& name) {
  const CLocaleScope cLocale;
  std::vector<MedianRecord> records;
  MedianRecord r;
  long long year = 0;
  // scanf's own conversions: any white space between fields, each decimal rounded once to float.
  // The year is taken wide: "%d" has no defined result for a number beyond int, and glibc's wraps
  // it into another year.
  while (std::fscanf(in, "%lld %f %f", &year, &r.F107, &r.Fof2) == 3) {
    if (year < std::numeric_limits<std::int32_t>::min() ||
        year > std::numeric_limits<std::int32_t>::max()) {
      // glibc saturates a number beyond long long, which then would be a wrong figure to show.
      const bool saturated = year == std::numeric_limits<long long>::min() ||
                             year == std::numeric_limits<long long>::max();
      throw FileError(name, "record " + std::to_string(records.size() + 1) + ": the year " +
                                (saturated ? std::string() : std::to_string(year) + " ") +
                                "is not a 32-bit integer");
    }
    r.Year = static_cast<std::int32_t>(year);
    if (records.size() == MaxMedianRecords) {
      throw FileError(name, "more than " + std::to_string(MaxMedianRecords) +
                                " records; a monthly median file holds at most " +
                                std::to_string(MaxMedianRecords));
    }
    records.push_back(r);
  }
  if (std::ferror(in)) throw FileError(name, "could not be read (" + SystemReason() + ")");
  return records;
}

std::vector<MedianRecord> ReadMedianFile(const std::string& directory, int month) {
  const std::string name = PathInDirectory(directory, MedianFileName(month));
  const OpenedInput in = OpenInputFile(name);
  if (!in.file) throw FileError(name, in.problem);
  return ReadMedianRecords(in.file.get(), name);
}

void WriteMedianLine(std::FILE* out, const std::string& name, int year, float f107, float fof2) {
  const CLocaleScope cLocale;
  // Flushed at once so that a full disk is reported at the line that did not reach the file.
  if (std::fprintf(out, "%d %5.1f %4.1f\n", year, static_cast<double>(f107),
                   static_cast<double>(fof2)) < 0 ||
      std::fflush(out) != 0 || std::ferror(out)) {
    throw FileError(name, "could not be written (" + SystemReason() + ")");
  }
}

}  // namespace fof2
