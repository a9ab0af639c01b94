// The twelve monthly median files "fof2_f107_MM.dat": one line per year with the year, the
// median F10.7 and the median fof2 (MHz) of that month.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace fof2 {

inline constexpr int MaxMedianRecords = 100;

struct MedianRecord {
  std::int32_t Year = 0;
  float F107 = 0.0f;
  float Fof2 = 0.0f;
};

// "fof2_f107_%02d.dat" for month number 1 to 12; a bare name in the working directory.
std::string MedianFileName(int month);

// Where and why a reading stopped before the end of the file. The records before the stop are
// kept as the field rules give them; this says what was left out.
struct MedianReadStop {
  enum class Kind {
    NotANumber,  // a field that does not convert (a letter, a header word, ",7")
    CutRecord,   // the file ends after one or two fields of a record
  };
  Kind kind = Kind::NotANumber;
  int line = 0;          // 1-based: the line of the field that stopped it, or of the cut record
  std::string lineText;  // that line without its line end
  std::string field;     // the white-space-delimited field the stop lies in
  std::string read;      // the part of `field` an earlier conversion took ("6" of "6,7")
  int fieldsRead = 0;    // fields of the unfinished record that converted: 0 to 2
  long long year = 0;    // the unfinished record's year, when fieldsRead > 0
};

struct MedianReading {
  std::string name;  // the file as messages name it
  std::vector<MedianRecord> records;
  std::optional<MedianReadStop> stop;  // empty when the reading reached the end of the file

  // The last record, when the reading stopped inside the field its fof2 was read from: "6,7"
  // taken as 6 by a decimal comma. That record is used, and wrong.
  std::optional<MedianRecord> Misread() const;
  // Where and why the reading stopped, the record that is wrong (if any) and how many records are
  // used, without the file's name; empty when the reading reached the end of the file.
  std::string StopDetails() const;
  // The file's name, then StopDetails().
  std::string StopReport() const;
  // Why not one record was read: where the reading stopped, or that the file holds no field.
  std::string NoRecordReason() const;
};

// Reads records "%d %f %f" until the first record that does not convert completely or the end of
// the stream, and says where and why a reading stopped early. `name` names the stream in errors;
// more than MaxMedianRecords records, a year that is not a 32-bit integer, or a field longer than
// 4,096 characters (naming its line) throw FileError.
MedianReading ScanMedianRecords(std::FILE* in, const std::string& name);

// Opens MedianFileName(month) in `directory` and scans it; a file that cannot be opened throws
// FileError.
MedianReading ReadMedianFile(const std::string& directory, int month);

// Appends "%d %5.1f %4.1f\n", or with `shortestIndex` the index as the shortest text that reads
// back to the same float, right-aligned in 5 ("%d %5s %4.1f\n": an index of indices.csv such as
// Mg II near 0.15 keeps its digits). Throws FileError naming `name` when the write fails.
void WriteMedianLine(std::FILE* out, const std::string& name, int year, float f107, float fof2,
                     bool shortestIndex = false);

}  // namespace fof2
