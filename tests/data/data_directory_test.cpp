// A file of the data folder as messages name it.
#include "data/data_directory.h"

#include <gtest/gtest.h>

namespace fof2 {
namespace {

TEST(PathInDirectory, NamesTheBareFileInTheWorkingDirectory) {
  EXPECT_EQ(PathInDirectory(".", "ABCf2.dat"), "ABCf2.dat");
  EXPECT_EQ(PathInDirectory("", "ABCf2.dat"), "ABCf2.dat");
  EXPECT_EQ(PathInDirectory("/data/out", "ABCf2.dat"), "/data/out/ABCf2.dat");
}

}  // namespace
}  // namespace fof2
