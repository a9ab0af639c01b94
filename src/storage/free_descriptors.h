// How many descriptors the median builder's workers may hold together.
#pragma once

namespace fof2 {

// The descriptors the process may still open: its RLIMIT_NOFILE soft limit less those open now.
unsigned FreeDescriptorCount();

// A worker of the median builder holds two descriptors at a time (the index file, then the year's
// record folder and one record file in it); the calling thread keeps `DescriptorsHeldBack` free
// for itself. So `wanted` workers, but no more than the free descriptors carry, and at least one.
inline constexpr unsigned DescriptorsHeldBack = 2;
inline constexpr unsigned DescriptorsPerWorker = 2;
unsigned BoundedWorkerCount(unsigned wanted, unsigned freeDescriptors);

}  // namespace fof2
