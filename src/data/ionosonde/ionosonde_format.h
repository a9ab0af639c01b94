// The text formats ionosonde fof2 series come in (GIRO's tabulated characteristics, SPIDR's CSV
// export, a plain CSV, the World Data Centres' hourly tables), each as the few rules a reader
// needs: which lines are headers, what a header says about the rows after it, and how a row, a
// line of hourly values or a record of many lines reads.
#pragma once

#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ionosonde/decimal_text.h"
#include "data/ionosonde/utc_time.h"

namespace fof2 {

// The score of a sample that has none (SPIDR, a CSV without the column).
inline constexpr int NoScore = INT_MIN;

// The largest fof2 a record's signed 16-bit kHz field holds.
inline constexpr int MaxKilohertz = 32767;

// What the header lines read so far say about the rows that follow them. A header line changes
// only what it names; the rest stays as the lines before it left it.
struct SourceHeader {
  std::string station;                       // empty while no header has named one
  std::optional<DecimalValue> missingValue;  // a declared "no value" number
  // Where a row's fields are (whitespace- or comma-separated, by format); -1: no such field.
  int timeField = 0;
  int scoreField = -1;
  int valueField = 1;
  int fieldCount = 2;  // the fields the column line names
  // Settings of the run that the formats with two-digit years and station-time hours read.
  int firstYear = 1938;     // two-digit years name firstYear to firstYear + 99
  Micros sourceOffset = 0;  // the hours of a source in station time: UT = time - sourceOffset
};

// One row as read. A row that is no sample (a missing marker, a value of 0 or below) has
// `isSample` false; its time still counts as covered.
struct IonosondeRow {
  Micros time = 0;
  bool isSample = false;
  int score = NoScore;
  int kilohertz = 0;           // fof2 x 1000 rounded half to even, 1 to MaxKilohertz for a sample
  std::string_view valueText;  // the fof2 field as written (in MHz)
  ScaledDecimal exact;         // the value of a sample, exactly
  bool exactFits = true;       // false: more decimals than a ScaledDecimal keeps
  char qualifier = ' ';        // the URSI qualifying letter of a value, blank when none
};

// The rows of one line that holds several (a day of hourly values).
inline constexpr std::size_t MaxRowsPerLine = 24;
struct LineRows {
  std::array<IonosondeRow, MaxRowsPerLine> rows;
  std::size_t count = 0;
  std::string_view station;          // the station the line names
  bool otherCharacteristic = false;  // a line of another characteristic: no rows, skipped
  std::array<std::array<char, 8>, MaxRowsPerLine> texts;  // what the rows' valueText see
};

// A monthly median a source publishes beside its values, in the source's hours.
struct PublishedMedian {
  std::string station;
  int year = 0;
  int month = 0;
  int hour = 0;                         // 0 to 23 of the source's time
  Micros sourceOffset = 0;              // the source's time = UT + sourceOffset
  std::optional<ScaledDecimal> median;  // MHz; none when the source publishes no value
  int count = 0;                        // the values it says the median is of
};

// Takes what a reader of records finds; each method returns an empty string or why the input
// cannot go on (then the reader stops and returns it).
class RecordReceiver {
 public:
  virtual std::string Station(const std::string& station) = 0;  // a record begins
  virtual void Row(const IonosondeRow& row) = 0;                // of the last station
  virtual void Published(const PublishedMedian& median) = 0;

 protected:
  ~RecordReceiver() = default;
};

// Reads a format whose records run over many lines, one file from its first line to its last.
class RecordReader {
 public:
  virtual ~RecordReader() = default;
  // Each line in order (without its line break), blank lines too: an empty string or why the line
  // cannot be read.
  virtual std::string Line(std::string_view line, RecordReceiver& receiver) = 0;
  // After the file's last line: an empty string, or what the file misses.
  virtual std::string End() = 0;
};

struct IonosondeFormat {
  SourceHeader initialHeader;
  // Whether the first non-blank line of a file is a header (lines beginning with '#' always are).
  bool (*firstLineIsHeader)(std::string_view line);
  // Applies a header line; an empty string, or what the line declares that cannot be used.
  std::string (*applyHeader)(std::string_view line, SourceHeader& header);
  // Reads a non-blank row; an empty string, or why the row cannot be read (a missing field, an
  // unreadable time, a value that is neither a number nor a missing marker, a fof2 above
  // MaxKilohertz kHz).
  std::string (*readRow)(std::string_view line, const SourceHeader& header, IonosondeRow& row);
  // In place of readRow (which is then null), for a format whose line holds up to MaxRowsPerLine
  // rows, each with its time; the same contract. Its lines have no '#' headers.
  std::string (*readLine)(std::string_view line, const SourceHeader& header,
                          LineRows& rows) = nullptr;
  // In place of both, for records of many lines: a reader of one file.
  std::unique_ptr<RecordReader> (*newReader)(const SourceHeader& settings) = nullptr;
};

// "giro", "spidr", "csv", "aswfc" or "iiwg"; null for another name.
const IonosondeFormat* FindIonosondeFormat(std::string_view name);

// The names of the formats, in the order FindIonosondeFormat knows them; constants, so that a
// table initialised before main may list them.
std::vector<std::string_view> IonosondeFormatNames();

// Helpers the formats share.
namespace ionosonde {

// Reads a fof2 number in MHz into the row (kHz and whether it is a sample); an empty string, or
// the problem: not a number, or too large for the record.
std::string ReadMegahertz(std::string_view field, IonosondeRow& row);

// Reads a whole-number score; false when the field is not one.
bool ReadScore(std::string_view field, int& score);

// The code after a case-insensitive `label` in a header line ("URSI-Code MHJ45, ..." gives
// MHJ45); empty when the line has no such label.
std::string CodeAfter(std::string_view line, std::string_view label);

bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The year of a two-digit year in the window of 100 years from `firstYear`.
int YearInWindow(int twoDigits, int firstYear);

// Whether the date is a real Gregorian one.
bool IsRealDate(const CivilDate& date);

// A fof2 given as a whole number of units of 10^-decimals (decimals 1 or 2) into the row: a
// sample when above 0, its MHz text ("12.3") written into `text`; an empty string, or the problem
// when it is above MaxKilohertz kHz.
std::string ReadScaledMegahertz(int units, int decimals, IonosondeRow& row,
                                std::array<char, 8>& text);

// A right-aligned whole number of a fixed-width field ("  7", "007", "-12"); all blank is none.
// False when the field holds anything else (a blank after a digit, a letter).
bool ReadFixedInteger(std::string_view field, std::optional<int>& value);

}  // namespace ionosonde

extern const IonosondeFormat GiroFormat;
extern const IonosondeFormat SpidrFormat;
extern const IonosondeFormat CsvFormat;
extern const IonosondeFormat AswfcFormat;
extern const IonosondeFormat IiwgFormat;

}  // namespace fof2
