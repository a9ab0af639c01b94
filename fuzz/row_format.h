// Fuzzes a reader of one row per line (GIRO, SPIDR, CSV) as the import reads a file: the first
// line that is neither blank nor '#' may be a header, '#' lines are headers, the rest rows. A row
// read is within the line, of a value the record holds, at a real time; a header never throws.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "data/ionosonde/ionosonde_format.h"

namespace fof2::fuzz {

inline void ReadRowsOf(const IonosondeFormat& format, const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  SourceHeader header = format.initialHeader;
  bool seenFirstLine = false;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    const bool first = !seenFirstLine && line.front() != '#';
    if (first) seenFirstLine = true;
    if (line.front() == '#') {
      SourceHeader next = header;
      if (format.applyHeader(line, next).empty()) header = next;
      if (header.fieldCount < 0 || header.timeField >= header.fieldCount + 64) __builtin_trap();
      continue;
    }
    if (first && format.firstLineIsHeader(line)) continue;
    IonosondeRow row;
    if (!format.readRow(line, header, row).empty()) continue;
    if (row.isSample && (row.kilohertz < 1 || row.kilohertz > MaxKilohertz)) __builtin_trap();
    if (!row.valueText.empty() &&
        (row.valueText.data() < line.data() ||
         row.valueText.data() + row.valueText.size() > line.data() + line.size())) {
      __builtin_trap();
    }
    const CivilDate date = CivilFromDays(DayOf(row.time));
    if (!ionosonde::IsRealDate(date)) __builtin_trap();
  }
}

}  // namespace fof2::fuzz
