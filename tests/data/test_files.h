// Fixtures of the data-file tests: inline text as a C stream and a stream's whole text; folders
// and bit-exact comparison come from tests/support.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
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

}  // namespace fof2::test
