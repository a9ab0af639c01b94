// Fuzzes the reader of the aswfc yearly files line by line: a record reads whole or is refused,
// never read past its 132 characters, and its rows lie within its day.
#include <cstdint>
#include <string_view>

#include "data/ionosonde/ionosonde_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  fof2::SourceHeader header;
  header.firstYear = size > 0 ? 1800 + data[0] % 250 : 1938;
  header.sourceOffset = (size > 1 ? data[1] % 29 - 14 : 0) * fof2::MicrosPerHour;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    fof2::LineRows rows;
    const std::string problem = fof2::AswfcFormat.readLine(text.substr(0, end), header, rows);
    if (problem.empty() && !rows.otherCharacteristic) {
      if (rows.count != fof2::MaxRowsPerLine) __builtin_trap();
      const fof2::Micros first = rows.rows[0].time;
      for (std::size_t i = 0; i < rows.count; ++i) {
        const fof2::IonosondeRow& row = rows.rows[i];
        if (row.time != first + static_cast<fof2::Micros>(i) * fof2::MicrosPerHour)
          __builtin_trap();
        if (row.isSample && (row.kilohertz < 100 || row.kilohertz > fof2::MaxKilohertz))
          __builtin_trap();
      }
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return 0;
}
