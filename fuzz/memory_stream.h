// A read-only C stream over a fuzzer's bytes, so the readers run on exactly what they read from
// files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/index_file.h"

namespace fof2::fuzz {

// fmemopen reads the bytes as they are, NUL bytes included; an empty input gives an empty stream.
inline FileHandle OpenMemory(const std::string& bytes) {
  static char empty = 0;
  void* data = bytes.empty() ? static_cast<void*>(&empty) : const_cast<char*>(bytes.data());
  std::FILE* f = fmemopen(data, bytes.size(), "rb");
  if (f == nullptr) std::abort();
  return FileHandle(f);
}

// Whether `text` is well-formed UTF-8: each sequence decodes to a code point of its own length
// (no overlong form), outside the surrogates and at most U+10FFFF.
inline bool ValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = (lead & 0x80) == 0x00   ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || i + length > text.size()) return false;
    constexpr std::uint32_t LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::uint32_t code = lead & LeadBits[length];
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    constexpr std::uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

}  // namespace fof2::fuzz
