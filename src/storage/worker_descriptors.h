// Descriptor tables for threads that open many files: every open and close of a thread that
// shares the process's table takes that table's lock, so that reading workers on many cores wait
// on each other in the kernel. A worker with a table of its own opens and closes without them.
#pragma once

#include <atomic>

namespace fof2 {

// Gives the calling thread a descriptor table of its own (unshare(CLONE_FILES)) holding only the
// standard three, so that it holds no copy of another thread's descriptor (the folder lock stays
// with the thread that took it). False, the table still shared, when the kernel refuses.
bool TakeOwnDescriptorTable();

// Which workers may open files. A worker with its own table needs one descriptor under
// RLIMIT_NOFILE in that table; those left on the shared table are no more than `sharedWorkers`
// (what the shared table's free descriptors carry, see BoundedWorkerCount).
class WorkerDescriptors {
 public:
  explicit WorkerDescriptors(unsigned sharedWorkers) : sharedLeft_(sharedWorkers) {}
  // Called first by each worker thread: whether it may go on opening files (one at a time).
  bool Enter();

 private:
  std::atomic<unsigned> sharedLeft_;
};

}  // namespace fof2
