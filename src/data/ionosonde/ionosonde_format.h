// The text formats ionosonde fof2 series come in (GIRO's tabulated characteristics, SPIDR's CSV
// export, a plain CSV), each as the few rules a line reader needs: which lines are headers, what
// a header says about the rows after it, and how a row reads.
#pragma once

#include <climits>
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
};

// One row as read. A row that is no sample (a missing marker, a value of 0 or below) has
// `isSample` false; its time still counts as covered.
struct IonosondeRow {
  Micros time = 0;
  bool isSample = false;
  int score = NoScore;
  int kilohertz = 0;           // fof2 x 1000 rounded half to even, 1 to MaxKilohertz for a sample
  std::string_view valueText;  // the fof2 field as written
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
};

// "giro", "spidr" or "csv"; null for another name.
const IonosondeFormat* FindIonosondeFormat(std::string_view name);

// The names of the formats, in the order FindIonosondeFormat knows them; constants, so that a
// table initialised before main may list them.
std::vector<std::string_view> IonosondeFormatNames();

// Helpers the formats share.
namespace ionosonde {

// Without the blanks (spaces, tabs, a carriage return) at either end.
std::string_view Trim(std::string_view text);

// Reads a fof2 number in MHz into the row (kHz and whether it is a sample); an empty string, or
// the problem: not a number, or too large for the record.
std::string ReadMegahertz(std::string_view field, IonosondeRow& row);

// Reads a whole-number score; false when the field is not one.
bool ReadScore(std::string_view field, int& score);

// The code after a case-insensitive `label` in a header line ("URSI-Code MHJ45, ..." gives
// MHJ45); empty when the line has no such label.
std::string CodeAfter(std::string_view line, std::string_view label);

bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace ionosonde

extern const IonosondeFormat GiroFormat;
extern const IonosondeFormat SpidrFormat;
extern const IonosondeFormat CsvFormat;

}  // namespace fof2
