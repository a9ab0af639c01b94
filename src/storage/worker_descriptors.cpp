// unshare(2) and close_range(2) of the calling thread's table.
#include "storage/worker_descriptors.h"

#include <sched.h>
#include <unistd.h>

#include <climits>

namespace fof2 {

bool TakeOwnDescriptorTable() {
  if (::unshare(CLONE_FILES) != 0) return false;
  // The copies go; a close of a copy releases no lock of the original (flock belongs to the open
  // file, which the other table still holds). Kept where close_range is missing: they only count
  // against this table's limit.
  ::close_range(3, UINT_MAX, 0);
  return true;
}

bool WorkerDescriptors::Enter() {
  if (TakeOwnDescriptorTable()) return true;
  unsigned left = sharedLeft_.load();
  while (left > 0 && !sharedLeft_.compare_exchange_weak(left, left - 1)) {
  }
  return left > 0;
}

}  // namespace fof2
