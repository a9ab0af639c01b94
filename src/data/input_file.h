// Opening the files the tool reads: regular files only, so that a folder, a FIFO or a device in
// the place of a data file is refused at once instead of misread or waited on forever.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace fof2 {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct OpenedInput {
  FileHandle file;      // null when the file cannot be read
  std::string problem;  // then why, e.g. "could not be opened (No such file or directory)"
};

// Opens `path` for reading (binary: no translation of line ends) when it is a regular file.
OpenedInput OpenInputFile(const std::string& path);

}  // namespace fof2
