// A C stream that closes itself, for the readers and printers that work on FILE*.
#pragma once

#include <cstdio>
#include <memory>

#include "storage/descriptor.h"

namespace fof2 {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A stream on `fd` (fdopen(3)), which then holds the descriptor; null with errno set when none can
// be had (the descriptor is then closed).
FileHandle StreamOf(Descriptor fd, const char* mode);

}  // namespace fof2
