// Fuzzes the monthly median file reader: any bytes give records or a clear FileError, and a stop
// report that is one line of valid UTF-8.
#include "data/median_file.h"

#include <cstdint>
#include <string>

#include "memory_stream.h"
#include "storage/file_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto stream = fof2::fuzz::OpenMemory(bytes);
  try {
    const fof2::MedianReading reading = fof2::ScanMedianRecords(stream.get(), "fuzzed.dat");
    if (reading.records.size() > static_cast<std::size_t>(fof2::MaxMedianRecords)) __builtin_trap();
    if (reading.stop.has_value() == reading.StopReport().empty()) __builtin_trap();
    for (const std::string& text : {reading.StopReport(), reading.NoRecordReason()}) {
      if (text.find('\n') != std::string::npos || !fof2::fuzz::ValidUtf8(text)) __builtin_trap();
    }
  } catch (const fof2::FileError&) {
  }
  return 0;
}
