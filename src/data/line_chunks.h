// Reading a text file, plain or gzip-compressed, as a sequence of large pieces that each end at
// a line break, so that the pieces can be parsed apart (and in parallel) without a line cut in two.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fof2 {

// Bytes that a resize leaves uninitialised: every piece is filled by a read right after.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using LineChunk = std::vector<char, UninitialisedAllocator<char>>;

// Longer than any row of the formats read can be: a longer line is no data (a file of zeros, a
// binary file) and is refused before it is held in memory.
inline constexpr std::size_t MaxLineBytes = 64 * 1024;

// The problem of a line over MaxLineBytes.
std::string LineTooLongText();

// A line over MaxLineBytes, found before its end was read: the reader knows the file, not the
// line's number.
class LineTooLong : public std::runtime_error {
 public:
  LineTooLong() : std::runtime_error(LineTooLongText()) {}
};

class LineChunkReader {
 public:
  // Opens `path` (a regular file). It is read as gzip when it begins with the gzip magic bytes;
  // a name ending in ".gz" that does not is refused. Throws FileError.
  explicit LineChunkReader(const std::string& path, std::size_t chunkSize = 1 << 21);
  ~LineChunkReader();
  LineChunkReader(const LineChunkReader&) = delete;
  LineChunkReader& operator=(const LineChunkReader&) = delete;

  // Replaces `chunk` with the next piece: at least one whole line, about chunkSize bytes, ending
  // with a line break except for the file's last line when it has none. False at the end of the
  // file. A UTF-8 byte order mark at the file's start is dropped. Throws FileError when the file
  // cannot be read or is not a whole gzip stream, LineTooLong at a line over MaxLineBytes that
  // the piece cannot end.
  bool Next(LineChunk& chunk);

  bool compressed() const;

 private:
  struct Source;
  std::unique_ptr<Source> source_;
  std::string path_;
  std::size_t chunkSize_;
  LineChunk carry_;  // the start of a line the last piece did not finish
  bool ended_ = false;
  bool started_ = false;  // the file's first bytes were looked at for a byte order mark
};

}  // namespace fof2
