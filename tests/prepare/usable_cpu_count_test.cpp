// The default worker count follows the CPUs the thread may run on, not the machine's.
#include "prepare/usable_cpu_count.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <vector>

namespace fof2 {
namespace {

// Restricts the calling thread to some of its CPUs while it lives, then gives the mask back.
class AffinityScope {
 public:
  explicit AffinityScope(const std::vector<int>& cpus) {
    if (sched_getaffinity(0, sizeof previous_, &previous_) != 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : cpus) CPU_SET(cpu, &set);
    applied_ = sched_setaffinity(0, sizeof set, &set) == 0;
  }
  ~AffinityScope() {
    if (applied_) sched_setaffinity(0, sizeof previous_, &previous_);
  }
  bool applied() const { return applied_; }
  AffinityScope(const AffinityScope&) = delete;
  AffinityScope& operator=(const AffinityScope&) = delete;

 private:
  cpu_set_t previous_;
  bool applied_ = false;
};

TEST(UsableCpuCount, CountsTheCpusOfTheAffinityMask) {
  cpu_set_t mask;
  ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &mask)) allowed.push_back(cpu);
  }
  EXPECT_EQ(UsableCpuCount(), allowed.size());

  // The last allowed CPUs, so that the subsets are not simply 0 to n - 1.
  for (std::size_t n = 1; n <= std::min<std::size_t>(allowed.size(), 3); ++n) {
    const AffinityScope scope(
        std::vector<int>(allowed.end() - static_cast<long>(n), allowed.end()));
    ASSERT_TRUE(scope.applied()) << n << " CPUs";
    EXPECT_EQ(UsableCpuCount(), n);
  }
  EXPECT_EQ(UsableCpuCount(), allowed.size());  // the mask is back
}

}  // namespace
}  // namespace fof2
