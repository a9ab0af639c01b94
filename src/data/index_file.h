// Daily index files: per year one text file of 28 numbers a day, the 26th the day's F10.7.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/input_file.h"

namespace fof2 {

inline constexpr int IndexNumbersPerDay = 28;
// The number of a day that ReadIndexDay returns unless told another, counted from 0: the 26th,
// the observed F10.7.
inline constexpr int IndexFluxPosition = 25;

// An open index file, read day by day in calendar order. Lines beginning with "#" (the header
// of the published list) are skipped.
class IndexStream {
 public:
  // The whole contents of an index file (OpenIndexFile reads them).
  explicit IndexStream(std::string contents) : contents_(std::move(contents)) {}
  // True once a day could not be read whole (the file ended early or held a non-number).
  bool incomplete = false;

 private:
  friend std::optional<float> ReadIndexDay(IndexStream& stream, int position);
  std::string contents_;
  std::size_t position_ = 0;  // the next character to read
  bool atLineStart_ = true;   // nothing or a line end read last: a "#" here begins a comment
};

// A year of the published list takes about 58 KB: a larger index file is not one, and reading it
// whole could take all the memory there is.
inline constexpr std::size_t MaxIndexFileSize = 16 * 1024 * 1024;

// No stream when there is no such file, or a folder or other non-regular file in its place. A file
// that is there but cannot be opened or read, or is larger than MaxIndexFileSize, throws FileError.
std::optional<IndexStream> OpenIndexFile(const std::string& path);

// The next day's number at `position` (0 to 27; by default the 26th, the F10.7), converted as by
// "%f"; std::nullopt for a day the file does not hold. Of the F10.7 a value of zero or below means
// the day has no flux.
std::optional<float> ReadIndexDay(IndexStream& stream, int position = IndexFluxPosition);

}  // namespace fof2
