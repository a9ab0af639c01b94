// The owning descriptor: closed exactly once, by whoever holds it last, and never clobbering the
// errno of the call that failed before it was closed.
#include "storage/descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "support/temp_dir.h"

namespace fof2 {
namespace {

bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(Descriptor, TheLastHolderClosesItOnceAndLeavesErrnoAlone) {
  const test::TempDir dir;
  int number = -1;
  {
    Descriptor first = OpenFolderDescriptor(dir.path().string());
    ASSERT_TRUE(first.valid());
    number = first.get();
    EXPECT_EQ(::fcntl(number, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << "inherited by children";
    Descriptor second = std::move(first);
    EXPECT_FALSE(first.valid());
    EXPECT_TRUE(IsOpen(number));
    Descriptor third;
    third = std::move(second);
    EXPECT_TRUE(IsOpen(number));
    errno = ENOSPC;
  }
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_FALSE(IsOpen(number));

  // Closed early, then not again: the number may belong to another file by then.
  Descriptor early = OpenFolderDescriptor(dir.path().string());
  const int earlyNumber = early.get();
  EXPECT_EQ(early.Close(), 0);
  const Descriptor reused = OpenFolderDescriptor(dir.path().string());
  ASSERT_EQ(reused.get(), earlyNumber);
  { Descriptor gone = std::move(early); }
  EXPECT_TRUE(IsOpen(earlyNumber));
}

TEST(Descriptor, AFailedOpenIsInvalidWithItsError) {
  const test::TempDir dir;
  const Descriptor missing = OpenDescriptor(dir / "missing", O_RDONLY);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(missing.valid());
}

}  // namespace
}  // namespace fof2
