// A whole write goes on after short writes and writes a signal interrupted, and reports an error.
#include "storage/whole_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "storage/descriptor.h"
#include "storage/whole_read.h"

namespace fof2 {
namespace {

void Interrupted(int) {}

// A pipe takes 64 KiB at a time, and the writer is interrupted again and again while it waits for
// the slow reader: every byte still arrives once, in order.
TEST(WriteWhole, EveryByteArrivesThroughShortAndInterruptedWrites) {
  struct sigaction action {};
  action.sa_handler = Interrupted;  // no SA_RESTART: a blocked write returns EINTR or short
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  Descriptor in(ends[0]);
  Descriptor out(ends[1]);
  std::string text(1 << 20, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7 % 251);

  std::atomic<bool> done{false};
  int result = -1;
  std::thread writer([&] {
    result = WriteWhole(out.get(), text);
    out.Close();
    done = true;
  });
  const pthread_t writerThread = writer.native_handle();
  std::string received;
  char buffer[4096];
  for (ssize_t got; (got = ::read(in.get(), buffer, sizeof buffer)) != 0;) {
    ASSERT_GT(got, 0);
    received.append(buffer, static_cast<std::size_t>(got));
    if (!done) ::pthread_kill(writerThread, SIGUSR1);
  }
  writer.join();
  ::sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(received == text) << received.size() << " of " << text.size() << " bytes";
}

TEST(WriteWhole, AFailedWriteGivesItsError) {
  const Descriptor readOnly = OpenDescriptor("/dev/null", O_RDONLY);
  EXPECT_EQ(WriteWhole(readOnly.get(), std::string_view("x")), EBADF);
  const Descriptor full = OpenDescriptor("/dev/full", O_WRONLY);
  if (full.valid()) {
    EXPECT_EQ(WriteWhole(full.get(), std::string_view("x")), ENOSPC);
  }
}

}  // namespace
}  // namespace fof2
