// Fuzzes the spidr reader row by row (see ionosonde_rows.h).
#include "ionosonde_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzIonosondeRows(fof2::SpidrFormat, data, size);
}
