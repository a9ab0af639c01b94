// The bytes of a daily record file as the archives hold them, for fixtures.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "data/daily_record.h"

namespace fof2::test {

// `record` encoded into `size` bytes of filler (2512 normally; a shorter size cuts the record off).
inline std::string EncodedRecord(const DailyRecord& record, std::size_t size = 2512,
                                 char filler = '\x55') {
  std::string bytes(std::max<std::size_t>(size, 2512), filler);
  EncodeDailyRecord(record, std::as_writable_bytes(std::span(bytes.data(), bytes.size())));
  bytes.resize(size);
  return bytes;
}

// A record file of `size` bytes with its own date, an overview value of 100 and the five fof2
// values (kHz); the other bytes are filler.
inline std::string RecordBytes(int year, int month, int day, std::array<std::int16_t, 5> fof2,
                               std::size_t size = 2512) {
  DailyRecord record;
  record.Year = static_cast<std::int16_t>(year);
  record.Month = static_cast<std::int16_t>(month);
  record.Day = static_cast<std::int16_t>(day);
  record.OverviewValue = 100;
  record.Fof2Values = fof2;
  return EncodedRecord(record, size);
}

}  // namespace fof2::test
