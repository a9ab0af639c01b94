// Reading a text file, plain or gzip-compressed, as a sequence of large pieces that each end at
// a line break, so that the pieces can be parsed apart (and in parallel) without a line cut in two.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace fof2 {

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
  // file. Throws FileError when the file cannot be read or is not a whole gzip stream.
  bool Next(std::vector<char>& chunk);

  bool compressed() const;

 private:
  struct Source;
  std::unique_ptr<Source> source_;
  std::string path_;
  std::size_t chunkSize_;
  std::vector<char> carry_;  // the start of a line the last piece did not finish
  bool ended_ = false;
};

}  // namespace fof2
