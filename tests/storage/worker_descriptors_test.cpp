// A worker's own descriptor table: it holds none of the other threads' descriptors, its own go
// with it, and a folder lock taken before stays held after the worker has ended.
#include "storage/worker_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "storage/descriptor.h"
#include "storage/file_error.h"
#include "storage/folder_lock.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(WorkerDescriptors, AWorkerTableHoldsOnlyItsOwn) {
  const test::TempDir dir;
  std::optional<FolderLock> lock;
  lock.emplace(dir.path().string());
  const Descriptor before = OpenFolderDescriptor(dir.path().string());
  ASSERT_TRUE(before.valid());

  bool own = false;
  bool sawBefore = true;
  bool openedThere = false;
  std::thread worker([&] {
    own = TakeOwnDescriptorTable();
    sawBefore = IsOpen(before.get());
    // Leaked on purpose: the worker's table closes it when the thread ends.
    const int opened = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    openedThere = IsOpen(opened);
  });
  worker.join();
  ASSERT_TRUE(own);
  EXPECT_FALSE(sawBefore);
  EXPECT_TRUE(openedThere);
  EXPECT_TRUE(IsOpen(before.get()));

  // The lock's copy in the worker's table went with it; the lock did not.
  EXPECT_THROW(FolderLock second(dir.path().string()), RebuildRunning);
  lock.reset();
  EXPECT_NO_THROW(FolderLock again(dir.path().string()));
}

// With tables of their own all workers go on; on the shared table no more than it carries would,
// so a process that can unshare lets every worker in whatever the shared budget.
TEST(WorkerDescriptors, EveryWorkerWithATableOfItsOwnEnters) {
  WorkerDescriptors descriptors(1);
  int entered = 0;
  for (int i = 0; i < 4; ++i) {
    std::thread worker([&] { entered += descriptors.Enter() ? 1 : 0; });
    worker.join();
  }
  EXPECT_EQ(entered, 4);
}

}  // namespace
}  // namespace fof2
