// Fuzzes the daily record decoder: any byte string gives a record or none, never a read beyond it.
#include "data/daily_record.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto record = fof2::DecodeDailyRecord(std::as_bytes(std::span(data, size)));
  if (record.has_value() != (size >= fof2::MinimumDailyRecordSize)) __builtin_trap();
  return 0;
}
