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

}  // namespace fof2::fuzz
