// What the readers of the index formats share: lines with their numbers, fields, the shortest
// decimal text of a value, and the errors that name the file and the line.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/indices/index_reading.h"
#include "storage/file_error.h"

namespace fof2::indices {

// Calls `row` for each line without its line break (a carriage return before it dropped), with
// its number from 1. Stops early when `row` returns false.
void ForEachLine(std::string_view text, const std::function<bool(int, std::string_view)>& row);

// Without blanks (spaces, tabs) at either end.
std::string_view Trim(std::string_view text);

// Without the double quotes around it, if any, and the blanks inside and outside them.
std::string_view Unquote(std::string_view text);

// The fields between `separator`s, each trimmed.
std::vector<std::string_view> SplitAt(std::string_view line, char separator);

// The fields between runs of blanks.
std::vector<std::string_view> SplitBlanks(std::string_view line);

// The shortest plain decimal spelling of a decimal number "[+|-]digits[.digits][e[+|-]digits]":
// no leading zeros before the point nor trailing zeros after it, no point for a whole number,
// "0" for zero of either sign ("000132.70" is "132.7", "-1.0" is "-1", ".5" is "0.5"). Nothing
// for a text that is no such number or whose plain spelling is longer than 40 characters.
std::optional<std::string> ShortestDecimal(std::string_view text);

// Whether a shortest decimal text is negative (the lists' "no value").
inline bool IsNegative(std::string_view shortest) { return shortest.starts_with('-'); }

// FileError(path, "line N: problem").
FileError LineError(const std::string& path, int line, std::string_view problem);

// The columns of a reading filled row by row, for the formats of one row a day: a second row of a
// day is an error naming both lines.
class ReadingBuilder {
 public:
  ReadingBuilder(std::string path, const std::vector<std::string_view>& names);

  // Starts the row of `day`, read on `line`.
  void StartRow(int day, int line);
  // The value (a shortest decimal text) of column `column` on the day of the row.
  void Set(std::size_t column, std::string value);

  IndexFileReading Finish() { return std::move(reading_); }

 private:
  std::string path_;
  IndexFileReading reading_;
  std::map<int, int> rowLines_;  // the line of each day's row
  int day_ = 0;
};

// The shortest decimal text of `field`, the value `what` of line `line`; throws naming the file,
// the line and the field when it is not a decimal number.
std::string ValueText(const std::string& path, int line, std::string_view what,
                      std::string_view field);

// A value column of a format of one row a day: its field, counted from 1 as the format's
// documentation counts them, and its name in the messages.
struct FieldColumn {
  std::size_t field;
  std::string_view what;
};

// Starts the builder's row of a day row whose first three fields are year, month and day; throws
// naming the line when the row has not `expected` fields (`countProblem`, {1} the count found and
// {2} the count wanted) or the three are no date (`dateProblem`, {1} {2} {3} the fields).
void StartDayRow(ReadingBuilder& builder, const std::string& path, int line,
                 const std::vector<std::string_view>& fields, std::size_t expected,
                 std::string_view countProblem, std::string_view dateProblem);

}  // namespace fof2::indices
