// Lines, fields and decimal texts of the index formats.
#include "data/indices/index_text.h"

#include "data/indices/index_date.h"
#include "data/ionosonde/decimal_text.h"
#include "text/messages.h"

namespace fof2::indices {

namespace {

constexpr std::size_t LongestDecimal = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void ForEachLine(std::string_view text, const std::function<bool(int, std::string_view)>& row) {
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t newline = text.find('\n', start);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    start = end + 1;
    if (!row(++number, line)) return;
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Unquote(std::string_view text) {
  text = Trim(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = Trim(text.substr(1, text.size() - 2));
  }
  return text;
}

std::vector<std::string_view> SplitAt(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(line.find(separator, start), line.size());
    fields.push_back(Trim(line.substr(start, end - start)));
    if (end == line.size()) return fields;
    start = end + 1;
  }
}

std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos == line.size()) return fields;
    const std::size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    fields.push_back(line.substr(start, pos - start));
  }
}

std::optional<std::string> ShortestDecimal(std::string_view text) {
  const std::optional<DecimalParts> parts = SplitDecimal(text);
  if (!parts) return std::nullopt;
  const DecimalValue value = ValueOf(*parts);
  if (value.digits.empty()) return "0";
  const auto length = static_cast<std::int64_t>(value.digits.size());
  const std::int64_t plainLength =
      (value.negative ? 1 : 0) + (value.pointAt <= 0       ? 2 - value.pointAt + length
                                  : value.pointAt < length ? length + 1
                                                           : value.pointAt);
  if (plainLength > static_cast<std::int64_t>(LongestDecimal)) return std::nullopt;

  std::string shortest = value.negative ? "-" : "";
  if (value.pointAt <= 0) {
    shortest += "0.";
    shortest.append(static_cast<std::size_t>(-value.pointAt), '0');
    shortest += value.digits;
  } else if (value.pointAt < length) {
    const auto point = static_cast<std::size_t>(value.pointAt);
    shortest += value.digits.substr(0, point) + "." + value.digits.substr(point);
  } else {
    shortest += value.digits;
    shortest.append(static_cast<std::size_t>(value.pointAt - length), '0');
  }
  return shortest;
}

FileError LineError(const std::string& path, int line, std::string_view problem) {
  return FileError(path, TrFormat("line {1}: {2}", {std::to_string(line), problem}));
}

ReadingBuilder::ReadingBuilder(std::string path, const std::vector<std::string_view>& names)
    : path_(std::move(path)) {
  for (std::string_view name : names) reading_.columns.push_back({std::string(name), {}});
}

void ReadingBuilder::StartRow(int day, int line) {
  const auto [at, added] = rowLines_.try_emplace(day, line);
  if (!added) {
    throw LineError(
        path_, line,
        TrFormat("{1} has a row on line {2} already", {DayText(day), std::to_string(at->second)}));
  }
  day_ = day;
  ++reading_.rows;
}

void ReadingBuilder::Set(std::size_t column, std::string value) {
  reading_.columns[column].values.emplace(day_, std::move(value));
}

std::string ValueText(const std::string& path, int line, std::string_view what,
                      std::string_view field) {
  std::optional<std::string> value = ShortestDecimal(field);
  if (!value) {
    throw LineError(
        path, line,
        TrFormat("{1} '{2}' is not a decimal number (of at most 40 characters)", {what, field}));
  }
  return *value;
}

void StartDayRow(ReadingBuilder& builder, const std::string& path, int line,
                 const std::vector<std::string_view>& fields, std::size_t expected,
                 std::string_view countProblem, std::string_view dateProblem) {
  if (fields.size() != expected) {
    throw LineError(
        path, line,
        TrFormat(countProblem, {std::to_string(fields.size()), std::to_string(expected)}));
  }
  const std::optional<int> day = DayOfFields(fields[0], fields[1], fields[2]);
  if (!day) throw LineError(path, line, TrFormat(dateProblem, {fields[0], fields[1], fields[2]}));
  builder.StartRow(*day, line);
}

}  // namespace fof2::indices
