// Reading and writing the monthly median files with the C library's own conversions.
#include "data/median_file.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "data/c_locale.h"
#include "data/file_error.h"

namespace fof2 {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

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
  // scanf's own conversions: any white space between fields, each decimal rounded once to float.
  while (std::fscanf(in, "%d %f %f", &r.Year, &r.F107, &r.Fof2) == 3) {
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

std::vector<MedianRecord> ReadMedianFile(int month) {
  const std::string name = MedianFileName(month);
  const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(name.c_str(), "r"));
  if (!in) throw FileError(name, "could not be opened (" + SystemReason() + ")");
  return ReadMedianRecords(in.get(), name);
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
