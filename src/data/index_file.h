// Daily index files: per year one text file of 28 numbers a day, the 26th the day's F10.7.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "data/input_file.h"

namespace fof2 {

// An open index file, read day by day in calendar order. Lines beginning with "#" (the header
// of the published list) are skipped.
class IndexStream {
 public:
  // Takes the whole contents of `file` at once; a read error ends them where it happened, as the
  // end of the file would.
  explicit IndexStream(FileHandle file);
  // True once a day could not be read whole (the file ended early or held a non-number).
  bool incomplete = false;

 private:
  friend std::optional<float> ReadIndexDay(IndexStream& stream);
  std::string contents_;
  std::size_t position_ = 0;  // the next character to read
  bool atLineStart_ = true;   // nothing or a line end read last: a "#" here begins a comment
};

// No stream when the file cannot be opened.
std::optional<IndexStream> OpenIndexFile(const std::string& path);

// The next day's F10.7 (its 26th number of 28, converted as by "%f"); std::nullopt for a day the
// file does not hold. A value of zero or below means the day has no flux.
std::optional<float> ReadIndexDay(IndexStream& stream);

}  // namespace fof2
