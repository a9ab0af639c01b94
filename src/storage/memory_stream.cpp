// A memory stream on open_memstream.
#include "storage/memory_stream.h"

#include <cstdlib>
#include <new>

namespace fof2 {

MemoryStream::MemoryStream() : file_(open_memstream(&buffer_, &size_)) {
  if (file_ == nullptr) throw std::bad_alloc();
}

MemoryStream::~MemoryStream() {
  if (file_ != nullptr) std::fclose(file_);
  std::free(buffer_);
}

std::string MemoryStream::Take() {
  if (file_ != nullptr) {
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) throw std::bad_alloc();  // the only way a memory stream fails
  }
  return buffer_ == nullptr ? std::string() : std::string(buffer_, size_);
}

}  // namespace fof2
