// Fuzzes the index file reader over a whole leap year of days.
#include "data/index_file.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fof2::IndexStream stream(bytes);
  for (int day = 0; day < 366; ++day) {
    const auto flux = fof2::ReadIndexDay(stream);
    if (!flux && !stream.incomplete) __builtin_trap();  // a day not held marks the file
  }
  return 0;
}
