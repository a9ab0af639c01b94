// The error of a file that cannot be opened, read or written: its message names the file.
#pragma once

#include <stdexcept>
#include <string>

namespace fof2 {

class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, const std::string& problem)
      : std::runtime_error(path + ": " + problem), path_(path) {}
  const std::string& path() const noexcept { return path_; }

 private:
  std::string path_;
};

}  // namespace fof2
