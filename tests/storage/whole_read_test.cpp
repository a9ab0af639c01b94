// Reading a file whole within a limit: a regular file by its size, a pipe by what it gives, and a
// read that fails.
#include "storage/whole_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "storage/descriptor.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

TEST(ReadWhole, ARegularFileUpToTheLimitIsReadAndALargerOneRefusedBySize) {
  const struct {
    std::size_t size;
    std::size_t limit;
    bool whole;
  } cases[] = {{0, 0, true}, {10, 10, true}, {11, 10, false}, {70000, 1 << 20, true}};
  for (const auto& c : cases) {
    const test::TempDir dir;
    std::string content(c.size, 'x');
    for (std::size_t i = 0; i < c.size; ++i) content[i] = static_cast<char>('a' + i % 26);
    test::WriteFile(dir / "f", content);
    const Descriptor fd = OpenDescriptor(dir / "f", O_RDONLY);
    const WholeRead read = ReadWhole(fd.get(), c.limit);
    EXPECT_EQ(read.error, 0);
    if (c.whole) {
      EXPECT_EQ(read.bytes, content) << c.size;
      EXPECT_FALSE(read.tooLarge) << c.size;
    } else {
      ASSERT_TRUE(read.tooLarge) << c.size;
      EXPECT_EQ(*read.tooLarge, c.size);
    }
  }
}

// A stream has no size: it is read until it ends, or until it has given more than the limit.
TEST(ReadWhole, AStreamIsHeldToTheLimitByWhatItGives) {
  for (const std::size_t sent : {std::size_t{100000}, std::size_t{300000}}) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    Descriptor in(ends[0]);
    std::thread writer([out = ends[1], sent] {
      const std::string block(sent, 'p');
      for (std::size_t done = 0; done < block.size();) {
        // No SIGPIPE once the reader has had enough and gone.
        const ssize_t n = ::send(out, block.data() + done, block.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(out);
    });
    const WholeRead read = ReadWhole(in.get(), 200000);
    in.Close();
    writer.join();
    if (sent < 200000) {
      EXPECT_EQ(read.bytes, std::string(sent, 'p'));
      EXPECT_FALSE(read.tooLarge);
    } else {
      ASSERT_TRUE(read.tooLarge);
      EXPECT_GT(*read.tooLarge, 200000u);
    }
  }
}

TEST(ReadWhole, AFailedReadGivesItsError) {
  const test::TempDir dir;
  const Descriptor folder = OpenFolderDescriptor(dir.path().string());
  const WholeRead read = ReadWhole(folder.get(), 100);
  EXPECT_EQ(read.error, EISDIR);
  EXPECT_TRUE(read.bytes.empty());
}

}  // namespace
}  // namespace fof2
