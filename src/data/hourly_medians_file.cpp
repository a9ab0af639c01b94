// Reading hourly_medians.csv, locale-independently (std::from_chars).
#include "data/hourly_medians_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <tuple>

#include "data/input_file.h"
#include "data/year_span.h"
#include "storage/file_error.h"
#include "text/messages.h"

namespace fof2 {

namespace {

constexpr std::size_t FieldCount = 7;

bool ReadInteger(std::string_view field, int& value) {
  const auto end = field.data() + field.size();
  const auto [ptr, error] = std::from_chars(field.data(), end, value);
  return error == std::errc() && ptr == end;
}

bool ReadFrequency(std::string_view field, double& value) {
  const auto end = field.data() + field.size();
  const auto [ptr, error] = std::from_chars(field.data(), end, value);
  return error == std::errc() && ptr == end && std::isfinite(value) && value > 0;
}

// The problem with one row, or "" when it is good.
std::string ReadRow(std::string_view line, HourlyMedian& row) {
  std::string_view fields[FieldCount];
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t comma = std::min(line.find(',', start), line.size());
    if (count == FieldCount) {
      return TrFormat("has more than {1} fields", {std::to_string(FieldCount)});
    }
    fields[count++] = line.substr(start, comma - start);
    if (comma == line.size()) break;
    start = comma + 1;
  }
  if (count < FieldCount) {
    return TrFormat("has {1} fields, not the {2} of {3}",
                    {std::to_string(count), std::to_string(FieldCount), HourlyMediansHeader});
  }
  struct Whole {
    std::string_view name;
    int* value;
    std::size_t at;
    int low;
    int high;
  };
  for (const Whole& whole :
       {Whole{"year", &row.year, 0, EarliestSpanYear, LatestSpanYear},
        Whole{"month", &row.month, 1, 1, 12}, Whole{"hour", &row.hour, 2, 0, 23},
        Whole{"count", &row.count, 4, 1, 1 << 20}}) {
    const std::size_t at = whole.at;
    if (!ReadInteger(fields[at], *whole.value) || *whole.value < whole.low ||
        *whole.value > whole.high) {
      return TrFormat(
          "{1} '{2}' is not a whole number from {3} to {4}",
          {whole.name, fields[at], std::to_string(whole.low), std::to_string(whole.high)});
    }
  }
  struct Frequency {
    std::string_view name;
    double* value;
    std::size_t at;
  };
  for (const Frequency& f : {Frequency{"median_mhz", &row.medianMhz, 3},
                             Frequency{"lower_quartile_mhz", &row.lowerQuartileMhz, 5},
                             Frequency{"upper_quartile_mhz", &row.upperQuartileMhz, 6}}) {
    if (!ReadFrequency(fields[f.at], *f.value)) {
      return TrFormat("{1} '{2}' is not a positive frequency in MHz", {f.name, fields[f.at]});
    }
  }
  return {};
}

}  // namespace

std::vector<HourlyMedian> ParseHourlyMedians(std::string_view text, const std::string& shownPath) {
  std::vector<HourlyMedian> rows;
  std::set<std::tuple<int, int, int>> seen;
  int lineNumber = 0;
  bool header = true;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string where = TrFormat("line {1}: ", {std::to_string(lineNumber)});
    if (header) {
      if (line != HourlyMediansHeader) {
        throw FileError(shownPath,
                        where + TrFormat("the header is not {1}", {HourlyMediansHeader}));
      }
      header = false;
      continue;
    }
    if (line.empty()) continue;
    HourlyMedian row;
    if (const std::string problem = ReadRow(line, row); !problem.empty()) {
      throw FileError(shownPath, where + problem);
    }
    if (!seen.insert({row.year, row.month, row.hour}).second) {
      throw FileError(shownPath,
                      where + TrFormat("year {1}, month {2}, hour {3} is given twice",
                                       {std::to_string(row.year), std::to_string(row.month),
                                        std::to_string(row.hour)}));
    }
    rows.push_back(row);
  }
  if (header) throw FileError(shownPath, std::string(Tr("is empty: no header line")));
  return rows;
}

std::vector<HourlyMedian> ReadHourlyMedians(const std::string& path) {
  OpenedInput input = OpenInputFile(path);
  if (!input.file) throw FileError(path, input.problem);
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, input.file.get());
    text.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(input.file.get())) {
    throw FileError(path, TrFormat("could not be read ({1})", {std::strerror(errno)}));
  }
  return ParseHourlyMedians(text, path);
}

}  // namespace fof2
