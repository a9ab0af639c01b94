// Fuzzes the monthly median file reader: any bytes give records or a clear FileError.
#include "data/median_file.h"

#include <cstdint>
#include <string>

#include "data/file_error.h"
#include "memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto stream = fof2::fuzz::OpenMemory(bytes);
  try {
    const auto records = fof2::ReadMedianRecords(stream.get(), "fuzzed.dat");
    if (records.size() > static_cast<std::size_t>(fof2::MaxMedianRecords)) __builtin_trap();
  } catch (const fof2::FileError&) {
  }
  return 0;
}
