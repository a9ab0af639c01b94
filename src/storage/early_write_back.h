// The disk set to writing while a run still creates files: a thread syncs the file system again
// and again, so that the final sync waits only for what was written last.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "storage/descriptor.h"

namespace fof2 {

class EarlyWriteBack {
 public:
  // Starts syncing the file system that holds `folder` (an open folder). Its own descriptor of the
  // folder does the syncing, so that a write error stays for the caller's final sync to report.
  // Does nothing when no descriptor or thread is to be had.
  explicit EarlyWriteBack(const Descriptor& folder);
  // Stops, once the sync under way has ended.
  ~EarlyWriteBack();
  EarlyWriteBack(const EarlyWriteBack&) = delete;
  EarlyWriteBack& operator=(const EarlyWriteBack&) = delete;

 private:
  Descriptor own_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace fof2
