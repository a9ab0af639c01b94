// Fuzzes the reader of CSV ionosonde series row by row, headers included.
#include <cstdint>

#include "row_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fof2::fuzz::ReadRowsOf(fof2::CsvFormat, data, size);
  return 0;
}
