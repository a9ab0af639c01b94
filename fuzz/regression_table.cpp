// Fuzzes the regression table reader: any bytes load some months and report how many.
#include "data/regression_table.h"

#include <cstdint>
#include <string>

#include "memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto stream = fof2::fuzz::OpenMemory(bytes);
  fof2::RegressionTable table;
  const int months = fof2::ReadRegressionTable(stream.get(), table);
  if (months < 0 || months > 12) __builtin_trap();
  return 0;
}
