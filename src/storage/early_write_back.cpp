// Repeated syncs of a file system while files are written into it.
#include "storage/early_write_back.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <system_error>

namespace fof2 {

namespace {

// Between two syncs: a file system whose sync returns at once (tmpfs) costs no core.
constexpr std::chrono::milliseconds Pause{5};

}  // namespace

EarlyWriteBack::EarlyWriteBack(const Descriptor& folder)
    : own_(OpenDescriptorAt(folder, ".", O_RDONLY | O_DIRECTORY)) {
  if (!own_.valid()) return;
  try {
    thread_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      while (!stopping_) {
        lock.unlock();
        ::syncfs(own_.get());  // an error is seen again by the caller's own sync
        lock.lock();
        stop_.wait_for(lock, Pause, [this] { return stopping_; });
      }
    });
  } catch (const std::system_error&) {
  }
}

EarlyWriteBack::~EarlyWriteBack() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  if (thread_.joinable()) thread_.join();
}

}  // namespace fof2
