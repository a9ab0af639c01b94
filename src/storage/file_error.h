// The error of a file that cannot be opened, read or written: its message names the file.
#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "text/messages.h"

namespace fof2 {

class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, const std::string& problem)
      : std::runtime_error(path + ": " + problem), path_(path) {}
  const std::string& path() const noexcept { return path_; }

 private:
  std::string path_;
};

// Called inside a catch block: running out of memory or a failing system call (std::bad_alloc,
// std::system_error, whose own messages name nothing) is rethrown as an error that names `where`,
// the file or the step it hit; every other exception passes unchanged.
[[noreturn]] inline void RethrowNaming(const std::string& where) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    throw std::runtime_error(where + ": " + std::string(Tr("out of memory")));
  } catch (const std::system_error& error) {
    throw std::runtime_error(where + ": " + error.what());
  }
}

}  // namespace fof2
