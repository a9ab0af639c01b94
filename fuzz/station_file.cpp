// Fuzzes the station file reader until its first incomplete group.
#include "data/station_file.h"

#include <cstdint>
#include <string>

#include "memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto stream = fof2::fuzz::OpenMemory(bytes);
  std::size_t rows = 0;
  while (fof2::ReadStationRow(stream.get())) {
    if (++rows > size) __builtin_trap();  // every group consumes input
  }
  return 0;
}
