// The bytes of a daily record file as the archives hold them, for fixtures.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace fof2::test {

// A record file of `size` bytes (2512 normally) with the five fof2 values (kHz) at bytes 1654 to
// 1663 and its own date at bytes 10 to 15, all little-endian; the other bytes are filler.
inline std::string RecordBytes(int year, int month, int day, std::array<std::int16_t, 5> fof2,
                               std::size_t size = 2512) {
  std::string bytes(std::max<std::size_t>(size, 2512), '\x55');
  const auto put = [&](std::size_t at, std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    bytes[at] = static_cast<char>(u & 0xFF);
    bytes[at + 1] = static_cast<char>(u >> 8);
  };
  put(10, static_cast<std::int16_t>(year));
  put(12, static_cast<std::int16_t>(month));
  put(14, static_cast<std::int16_t>(day));
  put(1652, 100);
  for (std::size_t k = 0; k < 5; ++k) put(1654 + 2 * k, fof2[k]);
  bytes.resize(size);
  return bytes;
}

}  // namespace fof2::test
