// The descriptors left free under RLIMIT_NOFILE.
#include "storage/free_descriptors.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>

namespace fof2 {

namespace {

// The descriptors open now: the entries of /proc/self/fd, less the one that lists them; without
// /proc, every number below `limit` that is a descriptor.
rlim_t OpenDescriptorCount(rlim_t limit) {
  if (DIR* folder = ::opendir("/proc/self/fd")) {
    rlim_t count = 0;
    while (const dirent* entry = ::readdir(folder)) {
      if (entry->d_name[0] != '.') ++count;
    }
    ::closedir(folder);
    return count > 0 ? count - 1 : 0;
  }
  rlim_t count = 0;
  const rlim_t scanned = std::min<rlim_t>(limit, 1 << 16);
  for (rlim_t fd = 0; fd < scanned; ++fd) {
    if (::fcntl(static_cast<int>(fd), F_GETFD) != -1) ++count;
  }
  return count;
}

}  // namespace

unsigned FreeDescriptorCount() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT_MAX;
  const rlim_t open = OpenDescriptorCount(limit.rlim_cur);
  if (limit.rlim_cur <= open) return 0;
  return static_cast<unsigned>(std::min<rlim_t>(limit.rlim_cur - open, UINT_MAX));
}

unsigned BoundedWorkerCount(unsigned wanted, unsigned freeDescriptors) {
  const unsigned carried =
      freeDescriptors > DescriptorsHeldBack ? freeDescriptors - DescriptorsHeldBack : 0;
  return std::max(1u, std::min(wanted, carried / DescriptorsPerWorker));
}

}  // namespace fof2
