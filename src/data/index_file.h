// Daily index files: per year one text file of 28 numbers a day, the 26th the day's F10.7.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace fof2 {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// An open index file, read day by day in calendar order. Lines beginning with "#" (the header
// of the published list) are skipped.
class IndexStream {
 public:
  explicit IndexStream(FileHandle file) : file_(std::move(file)) {}
  std::FILE* file() const { return file_.get(); }
  // True once a day could not be read whole (the file ended early or held a non-number).
  bool incomplete = false;

 private:
  friend std::optional<float> ReadIndexDay(IndexStream& stream);
  FileHandle file_;
  bool atLineStart_ = true;  // nothing or a line end read last: a "#" here begins a comment
};

// No stream when the file cannot be opened.
std::optional<IndexStream> OpenIndexFile(const std::string& path);

// The next day's F10.7 (its 26th number of 28, converted as by "%f"); std::nullopt for a day the
// file does not hold. A value of zero or below means the day has no flux.
std::optional<float> ReadIndexDay(IndexStream& stream);

}  // namespace fof2
