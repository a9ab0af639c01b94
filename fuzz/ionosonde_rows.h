// Fuzzes a reader of an ionosonde series of one row a line: the headers are applied as the
// reading does (the first line where the format has one, every '#' line), each other non-blank
// line is read; a row read is a sample within the kilohertz range, or no sample, and its value's
// text lies within the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/ionosonde/ionosonde_format.h"

inline int FuzzIonosondeRows(const fof2::IonosondeFormat& format, const std::uint8_t* data,
                             std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  fof2::SourceHeader header = format.initialHeader;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (fof2::ionosonde::Trim(line).empty()) continue;
    const bool isHeader = line.starts_with('#') ||
                          (first && format.firstLineIsHeader && format.firstLineIsHeader(line));
    first = false;
    if (isHeader) {
      format.applyHeader(line, header);
      continue;
    }
    fof2::IonosondeRow row;
    const std::string problem = format.readRow(line, header, row);
    if (!problem.empty() || !row.isSample) continue;
    if (row.kilohertz < 1 || row.kilohertz > fof2::MaxKilohertz) __builtin_trap();
    if (row.valueText.data() < line.data() ||
        row.valueText.data() + row.valueText.size() > line.data() + line.size())
      __builtin_trap();
  }
  return 0;
}
