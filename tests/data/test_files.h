// Fixtures of the data-file tests: inline text as a C stream, a stream's whole text, a scratch
// working directory; bit-exact comparison comes from support/same_bits.h.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ios>
#include <memory>
#include <string>
#include <string_view>

#include "support/same_bits.h"

namespace fof2::test {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A temporary stream holding `text`, positioned at its start.
inline FilePtr StreamOf(std::string_view text) {
  FilePtr f(std::tmpfile());
  if (!f) ADD_FAILURE() << "tmpfile failed";
  std::fwrite(text.data(), 1, text.size(), f.get());
  std::rewind(f.get());
  return f;
}

// Everything written to `f` so far.
inline std::string TextOf(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  return text;
}

// A fresh data folder, removed with the object.
class ScratchDataDirectory {
 public:
  ScratchDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fof2-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    dir_ = pattern;
  }
  ~ScratchDataDirectory() { std::filesystem::remove_all(dir_); }
  ScratchDataDirectory(const ScratchDataDirectory&) = delete;
  ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

  std::string path() const { return dir_.string(); }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  void Write(const std::string& name, std::string_view text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace fof2::test
