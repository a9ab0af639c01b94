// GIRO "Tabulated Ionospheric Characteristics": '#' header lines (the station's URSI code, a
// column line "#Time CS foF2 QD"), then whitespace-separated rows of an ISO UTC time, the
// autoscaling confidence score, foF2 in MHz (dashes when there is none) and its qualifier.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "data/ionosonde/ionosonde_format.h"
#include "text/blanks.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace fof2 {

namespace {

using ionosonde::StartsWithNoCase;

constexpr std::size_t MaxColumns = 64;

// Spaces, tabs, a carriage return (and any other control byte) separate the fields: one
// comparison per byte, since every row of a long series goes through here.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The end of the field that starts at `i`: eight bytes at a time, a byte below 0x21 found with
// the "has less than" bit trick (exact for the lowest such byte, little-endian order).
std::size_t FieldEnd(std::string_view line, std::size_t i) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highs = 0x8080808080808080ull;
  const char* data = line.data();
  const std::size_t n = line.size();
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, data + i, 8);
      const std::uint64_t below = (word - ones * 0x21) & ~word & highs;
      if (below != 0) return i + static_cast<std::size_t>(std::countr_zero(below) / 8);
    }
  }
  while (i < n && !IsBlank(data[i])) ++i;
  return i;
}

// Splits at blanks; stops counting at `limit` fields (the caller only needs to know there are
// more).
std::size_t SplitFields(std::string_view line, std::array<std::string_view, MaxColumns + 1>& out,
                        std::size_t limit) {
  std::size_t count = 0;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (count < limit) {
    while (i < n && IsBlank(line[i])) ++i;
    if (i == n) break;
    const std::size_t start = i;
    while (i < n && !IsBlank(line[i])) ++i;
    out[count++] = line.substr(start, i - start);
  }
  return count;
}

bool FirstLineIsHeader(std::string_view) { return false; }

std::string ApplyHeader(std::string_view line, SourceHeader& header) {
  std::string_view text = TrimBlanks(line.substr(1));
  for (std::string_view label : {"URSI-Code", "URSI code", "URSI_Code", "URSI:"}) {
    if (std::string code = ionosonde::CodeAfter(text, label); !code.empty()) {
      header.station = std::move(code);
      return {};
    }
  }
  if (!StartsWithNoCase(text, "time")) return {};
  std::array<std::string_view, MaxColumns + 1> names;
  const std::size_t count = SplitFields(text, names, MaxColumns + 1);
  if (count > MaxColumns) return std::string(Tr("the column line names more than 64 columns"));
  SourceHeader columns = header;
  columns.scoreField = -1;
  columns.valueField = -1;
  columns.fieldCount = static_cast<int>(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (names[i].size() == 2 && StartsWithNoCase(names[i], "CS")) {
      columns.scoreField = static_cast<int>(i);
    } else if (names[i].size() == 4 && StartsWithNoCase(names[i], "foF2")) {
      columns.valueField = static_cast<int>(i);
    }
  }
  if (columns.valueField < 0) return std::string(Tr("the column line names no foF2 column"));
  header = columns;
  return {};
}

std::string ReadRow(std::string_view line, const SourceHeader& header, IonosondeRow& row) {
  // One pass over the fields, keeping only the three that are read.
  std::string_view time, score, value;
  std::size_t count = 0;
  const std::size_t n = line.size();
  const auto columns = static_cast<std::size_t>(header.fieldCount);
  for (std::size_t i = 0;;) {
    while (i < n && IsBlank(line[i])) ++i;
    if (i == n) break;
    const std::size_t start = i;
    i = FieldEnd(line, i);
    if (count == columns) {
      return TrFormat("has more fields than the {1} columns of its column line",
                      {std::to_string(columns)});
    }
    const std::string_view field = line.substr(start, i - start);
    const auto index = static_cast<int>(count++);
    if (index == header.timeField) time = field;
    if (index == header.scoreField) score = field;
    if (index == header.valueField) value = field;
  }
  // A qualifier column after the last one read may be blank, as fixed-width tables leave it.
  const int needed = std::max({header.timeField, header.scoreField, header.valueField}) + 1;
  if (count < static_cast<std::size_t>(needed)) {
    return TrFormat("misses a field: it has {1} of the {2} columns",
                    {std::to_string(count), std::to_string(columns)});
  }
  const std::optional<Micros> utc = ParseIsoTime(time);
  if (!utc)
    return TrFormat("time '{1}' is not an ISO time like 2019-01-01T00:15:00Z", {Excerpt(time)});
  row.time = *utc;
  row.score = NoScore;
  if (header.scoreField >= 0) {
    if (!ionosonde::ReadScore(score, row.score)) {
      return TrFormat("score CS '{1}' is not a whole number", {Excerpt(score)});
    }
  }
  if (value.find_first_not_of('-') == std::string_view::npos) {
    row.isSample = false;  // dashes: the characteristic was not scaled
    row.valueText = value;
    return {};
  }
  return ionosonde::ReadMegahertz(value, row);
}

}  // namespace

const IonosondeFormat GiroFormat = {SourceHeader{{}, std::nullopt, 0, 1, 2, 4}, FirstLineIsHeader,
                                    ApplyHeader, ReadRow};

}  // namespace fof2
