// Fixtures of the data-file tests: inline text as a C stream; a stream's whole text, folders and
// bit-exact comparison come from tests/support.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "data/input_file.h"
#include "support/files.h"
#include "support/same_bits.h"

namespace fof2::test {

using FilePtr = FileHandle;

// A temporary stream holding `text`, positioned at its start.
inline FilePtr StreamOf(std::string_view text) {
  FilePtr f(std::tmpfile());
  if (!f) ADD_FAILURE() << "tmpfile failed";
  std::fwrite(text.data(), 1, text.size(), f.get());
  std::rewind(f.get());
  return f;
}

}  // namespace fof2::test
