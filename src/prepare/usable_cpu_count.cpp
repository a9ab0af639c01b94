// The CPU count of the affinity mask.
#include "prepare/usable_cpu_count.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace fof2 {

unsigned UsableCpuCount() {
  // The mask is as wide as the kernel's CPU numbering, which may exceed a cpu_set_t: widen the set
  // until the kernel takes it.
  for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) break;
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    const bool read = sched_getaffinity(0, size, set) == 0;
    const bool tooNarrow = !read && errno == EINVAL;
    const int count = read ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (read) return static_cast<unsigned>(std::max(count, 1));
    if (!tooNarrow) break;
  }
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace fof2
