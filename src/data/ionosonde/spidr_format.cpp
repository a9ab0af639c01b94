// SPIDR CSV export: a '#' header block per station ("#Station code: BC840", "#Missing value:
// 9999.0", a column line "#yyyy-MM-dd HH:mm,value,qualifier,description"), then comma-separated
// rows in UTC. The declared missing value and a value without any digit are no sample.
#include <algorithm>
#include <string>

#include "data/ionosonde/ionosonde_format.h"
#include "text/blanks.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace fof2 {

namespace {

using ionosonde::StartsWithNoCase;

bool FirstLineIsHeader(std::string_view) { return false; }

std::string ApplyHeader(std::string_view line, SourceHeader& header) {
  const std::string_view text = TrimBlanks(line.substr(1));
  if (StartsWithNoCase(text, "station code")) {
    header.station = ionosonde::CodeAfter(text, "station code");
    return {};
  }
  if (StartsWithNoCase(text, "missing value")) {
    std::string_view value = TrimBlanks(text.substr(std::string_view("missing value").size()));
    if (value.starts_with(':') || value.starts_with('=')) value = TrimBlanks(value.substr(1));
    const std::optional<DecimalParts> parts = SplitDecimal(value);
    if (!parts) return TrFormat("the missing value '{1}' is not a number", {Excerpt(value)});
    header.missingValue = ValueOf(*parts);
    return {};
  }
  if (StartsWithNoCase(text, "yyyy")) {
    int fields = 0;
    int valueField = -1;
    for (std::size_t start = 0;; ++fields) {
      const std::size_t comma = std::min(text.find(',', start), text.size());
      const std::string_view name = TrimBlanks(text.substr(start, comma - start));
      if (name.size() == 5 && StartsWithNoCase(name, "value")) valueField = fields;
      if (comma == text.size()) break;
      start = comma + 1;
    }
    if (valueField < 0) return std::string(Tr("the column line names no value column"));
    header.timeField = 0;
    header.valueField = valueField;
    header.fieldCount = fields + 1;
  }
  return {};
}

std::string ReadRow(std::string_view line, const SourceHeader& header, IonosondeRow& row) {
  std::string_view time, value;
  int count = 0;
  for (std::size_t start = 0;; ++count) {
    const std::size_t comma = std::min(line.find(',', start), line.size());
    if (count == header.timeField) time = TrimBlanks(line.substr(start, comma - start));
    if (count == header.valueField) value = TrimBlanks(line.substr(start, comma - start));
    if (comma == line.size()) break;
    start = comma + 1;
  }
  ++count;
  // More fields than named are let through: a description may hold commas.
  if (count < header.fieldCount) {
    return TrFormat("misses a field: it has {1} of the {2} columns",
                    {std::to_string(count), std::to_string(header.fieldCount)});
  }
  const std::optional<Micros> utc = ParseIsoTime(time);
  if (!utc) return TrFormat("time '{1}' is not a time like 2007-12-25 00:15", {Excerpt(time)});
  row.time = *utc;
  row.score = NoScore;
  row.valueText = value;
  if (std::none_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    row.isSample = false;
    return {};
  }
  if (header.missingValue) {
    if (const std::optional<DecimalParts> parts = SplitDecimal(value);
        parts && ValueOf(*parts) == *header.missingValue) {
      row.isSample = false;
      return {};
    }
  }
  return ionosonde::ReadMegahertz(value, row);
}

}  // namespace

const IonosondeFormat SpidrFormat = {SourceHeader{{}, std::nullopt, 0, -1, 1, 4}, FirstLineIsHeader,
                                     ApplyHeader, ReadRow};

}  // namespace fof2
