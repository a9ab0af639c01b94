// How many CPUs the builders may use.
#pragma once

namespace fof2 {

// The CPUs in the calling thread's affinity mask (what taskset or a cpuset leaves the process),
// which std::thread::hardware_concurrency() does not look at; hardware_concurrency() where the
// mask cannot be read. At least 1.
unsigned UsableCpuCount();

}  // namespace fof2
