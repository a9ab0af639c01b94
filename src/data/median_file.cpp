// Reading and writing the monthly median files with the C library's own conversions.
#include "data/median_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>

#include "data/c_locale.h"
#include "data/data_directory.h"
#include "data/input_file.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace fof2 {

namespace {

std::string SystemReason() { return ErrnoText(errno); }

// White space as scanf skips it in the C locale.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr std::size_t MaxFieldLength = 4096;

// The stream's text as far as the records can use it: a report quotes the line the reading
// stopped on. A field longer than any number stops the reading at once, naming its line: a file of
// one endless field would otherwise be read whole. A field gives at least one conversion, so past
// 101 records' fields (and the rest of their line) nothing is needed.
std::string ReadWhole(std::FILE* in, const std::string& name) {
  constexpr int FieldsUsed = 3 * (MaxMedianRecords + 1);
  std::string text;
  char buffer[65536];
  long long line = 1;
  std::size_t fieldLength = 0;
  int fields = 0;
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!IsSpace(buffer[i])) {
        if (++fieldLength > MaxFieldLength) {
          throw FileError(name, TrFormat("line {1}: a field longer than {2} characters; a "
                                         "monthly median file holds short numbers",
                                         {std::to_string(line), std::to_string(MaxFieldLength)}));
        }
        continue;
      }
      if (fieldLength > 0) ++fields;
      fieldLength = 0;
      if (buffer[i] != '\n') continue;
      ++line;
      if (fields >= FieldsUsed) {
        text.append(buffer, i + 1);
        return text;
      }
    }
    text.append(buffer, n);
  }
  if (std::ferror(in)) throw FileError(name, TrFormat("could not be read ({1})", {SystemReason()}));
  return text;
}

// scanf's own conversions, one field at a time over the text, so that each field's place is known:
// any white space between fields, each decimal rounded once to float. A field read alone is read
// as "%lld %f %f" reads it.
class FieldScanner {
 public:
  explicit FieldScanner(const std::string& text) : text_(text) {
    // fmemopen reads NUL bytes as they are; an empty text is scanned as no field at all.
    if (!text_.empty()) stream_.reset(fmemopen(text_.data(), text_.size(), "rb"));
    if (!text_.empty() && !stream_) throw std::bad_alloc();
  }

  // Skips white space; false at the end of the text.
  bool NextField() {
    if (!stream_) return false;
    std::FILE* f = stream_.get();
    if (std::fscanf(f, " ") == EOF) return false;
    const int c = std::fgetc(f);
    if (c == EOF) return false;
    std::ungetc(c, f);
    return true;
  }
  std::size_t Offset() const { return static_cast<std::size_t>(std::ftell(stream_.get())); }

  // "%d" has no defined result for a number beyond int, and glibc's wraps it into another year:
  // the year is taken wide.
  bool Integer(long long& value) { return std::fscanf(stream_.get(), "%lld", &value) == 1; }
  bool Float(float& value) { return std::fscanf(stream_.get(), "%f", &value) == 1; }

 private:
  std::string text_;
  FileHandle stream_;
};

// At most this many characters of a line or field stand in a report.
constexpr std::size_t ShownLength = 80;

// A piece of the file as a report shows it, in double quotes: a control byte or a byte that is
// not part of a UTF-8 character as "?", a long piece cut and ended with "...".
std::string Quoted(std::string_view piece) {
  std::string shown = "\"";
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < piece.size() && characters < ShownLength) {
    const std::size_t length = Utf8SequenceLength(piece.substr(i));
    const auto c = static_cast<unsigned char>(piece[i]);
    if (length == 0 || c < 0x20 || c == 0x7F) {
      shown += '?';
      i += 1;
    } else {
      shown += piece.substr(i, length);
      i += length;
    }
    ++characters;
  }
  if (i < piece.size()) shown += "...";
  return shown + "\"";
}

MedianReadStop StopAt(const std::string& text, std::size_t offset, MedianReadStop::Kind kind,
                      int fieldsRead, long long year) {
  MedianReadStop stop;
  stop.kind = kind;
  stop.fieldsRead = fieldsRead;
  stop.year = year;
  const std::string_view all(text);
  const std::string_view before = all.substr(0, offset);
  stop.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart =
      before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  std::size_t lineEnd = all.find('\n', offset);
  if (lineEnd == std::string_view::npos) lineEnd = all.size();
  std::string_view line = all.substr(lineStart, lineEnd - lineStart);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  stop.lineText = line;
  if (kind == MedianReadStop::Kind::NotANumber) {
    std::size_t fieldStart = offset;
    while (fieldStart > 0 && !IsSpace(text[fieldStart - 1])) --fieldStart;
    std::size_t fieldEnd = offset;
    while (fieldEnd < text.size() && !IsSpace(text[fieldEnd])) ++fieldEnd;
    stop.field = text.substr(fieldStart, fieldEnd - fieldStart);
    stop.read = text.substr(fieldStart, offset - fieldStart);
  }
  return stop;
}

std::string StopPlace(const MedianReadStop& stop) {
  return TrFormat("line {1} {2}", {std::to_string(stop.line), Quoted(stop.lineText)});
}

std::string StopCause(const MedianReadStop& stop) {
  if (stop.kind == MedianReadStop::Kind::CutRecord) {
    return TrFormat("the file ends after {1} of the 3 fields of a record",
                    {std::to_string(stop.fieldsRead)});
  }
  const std::string_view rest = std::string_view(stop.field).substr(stop.read.size());
  if (stop.read.empty()) {
    return TrFormat("the reading stops at {1}, which is not a number", {Quoted(rest)});
  }
  return TrFormat("the reading stops at {1} in {2}, which is not a number",
                  {Quoted(rest), Quoted(stop.field)});
}

// A comma right after digits, where the number read stopped.
bool LooksLikeDecimalComma(const MedianReadStop& stop) {
  return stop.kind == MedianReadStop::Kind::NotANumber && !stop.read.empty() &&
         stop.field.size() > stop.read.size() && stop.field[stop.read.size()] == ',' &&
         std::isdigit(static_cast<unsigned char>(stop.read.back()));
}

}  // namespace

std::string MedianFileName(int month) {
  if (month < 1 || month > 12) {
    throw std::out_of_range(TrFormat("month number {1} is not 1 to 12", {std::to_string(month)}));
  }
  char name[32];
  std::snprintf(name, sizeof name, "fof2_f107_%02d.dat", month);
  return name;
}

MedianReading ScanMedianRecords(std::FILE* in, const std::string& name) {
  const CLocaleScope cLocale;
  const std::string text = ReadWhole(in, name);
  MedianReading reading{name, {}, {}};
  FieldScanner scan(text);
  for (;;) {
    MedianRecord r;
    long long year = 0;
    std::size_t recordStart = 0;
    for (int field = 0; field < 3; ++field) {
      if (!scan.NextField()) {
        // The end of the file: after white space it ends the reading; inside a record it cuts it.
        if (field > 0) {
          reading.stop = StopAt(text, recordStart, MedianReadStop::Kind::CutRecord, field, year);
        }
        return reading;
      }
      const std::size_t start = scan.Offset();
      if (field == 0) recordStart = start;
      const bool converted = field == 0   ? scan.Integer(year)
                             : field == 1 ? scan.Float(r.F107)
                                          : scan.Float(r.Fof2);
      if (!converted) {
        reading.stop = StopAt(text, start, MedianReadStop::Kind::NotANumber, field, year);
        return reading;
      }
    }
    if (year < std::numeric_limits<std::int32_t>::min() ||
        year > std::numeric_limits<std::int32_t>::max()) {
      // glibc saturates a number beyond long long, which then would be a wrong figure to show.
      const bool saturated = year == std::numeric_limits<long long>::min() ||
                             year == std::numeric_limits<long long>::max();
      const std::string record = std::to_string(reading.records.size() + 1);
      throw FileError(name, saturated
                                ? TrFormat("record {1}: the year is not a 32-bit integer", {record})
                                : TrFormat("record {1}: the year {2} is not a 32-bit integer",
                                           {record, std::to_string(year)}));
    }
    r.Year = static_cast<std::int32_t>(year);
    if (reading.records.size() == MaxMedianRecords) {
      throw FileError(name,
                      TrFormat("more than {1} records; a monthly median file holds at most {1}",
                               {std::to_string(MaxMedianRecords)}));
    }
    reading.records.push_back(r);
  }
}

std::optional<MedianRecord> MedianReading::Misread() const {
  if (!stop || stop->kind != MedianReadStop::Kind::NotANumber || stop->fieldsRead != 0 ||
      stop->read.empty() || records.empty()) {
    return std::nullopt;
  }
  return records.back();
}

std::string MedianReading::StopDetails() const {
  if (!stop) return {};
  std::string text = StopPlace(*stop) + ": " + StopCause(*stop);
  if (const std::optional<MedianRecord> wrong = Misread()) {
    text += TrFormat("; the record of {1} is wrong already: its fof2 {2} was read as {3}",
                     {std::to_string(wrong->Year), Quoted(stop->field), Quoted(stop->read)});
  } else if (stop->fieldsRead > 0) {
    text += TrFormat("; the record of {1} is left out", {std::to_string(stop->year)});
  }
  if (LooksLikeDecimalComma(*stop)) text += Tr(" (a decimal comma? the files take a point)");
  const std::size_t used = records.size();
  text += TrFormat(used == 1 ? "; {1} record used" : "; {1} records used", {std::to_string(used)});
  if (stop->kind == MedianReadStop::Kind::NotANumber) {
    text += Tr(", the rest of the file is not read");
  }
  return text;
}

std::string MedianReading::StopReport() const {
  return stop ? name + ": " + StopDetails() : std::string();
}

std::string MedianReading::NoRecordReason() const {
  if (stop) return StopPlace(*stop) + ": " + StopCause(*stop);
  return std::string(Tr("the file holds no field"));
}

MedianReading ReadMedianFile(const std::string& directory, int month) {
  const std::string name = PathInDirectory(directory, MedianFileName(month));
  const OpenedInput in = OpenInputFile(name);
  if (!in.file) throw FileError(name, in.problem);
  return ScanMedianRecords(in.file.get(), name);
}

void WriteMedianLine(std::FILE* out, const std::string& name, int year, float f107, float fof2,
                     bool shortestIndex) {
  const CLocaleScope cLocale;
  char index[32] = "";
  if (shortestIndex) *std::to_chars(index, index + sizeof index - 1, f107).ptr = '\0';
  // Flushed at once so that a full disk is reported at the line that did not reach the file.
  const int written =
      shortestIndex ? std::fprintf(out, "%d %5s %4.1f\n", year, index, static_cast<double>(fof2))
                    : std::fprintf(out, "%d %5.1f %4.1f\n", year, static_cast<double>(f107),
                                   static_cast<double>(fof2));
  if (written < 0 || std::fflush(out) != 0 || std::ferror(out)) {
    throw FileError(name, TrFormat("could not be written ({1})", {SystemReason()}));
  }
}

}  // namespace fof2
