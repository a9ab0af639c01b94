// A C stream that writes into memory, so that the files' own line writers can build a new file's
// content before anything on disk is touched.
#pragma once

#include <cstdio>
#include <string>

namespace fof2 {

class MemoryStream {
 public:
  MemoryStream();  // throws std::bad_alloc when no stream can be had
  ~MemoryStream();
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  std::FILE* file() const { return file_; }
  // Closes the stream and returns everything written to it.
  std::string Take();

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_ = nullptr;
};

}  // namespace fof2
