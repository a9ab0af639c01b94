// Independent pieces of work shared among threads.
#pragma once

#include <cstddef>
#include <functional>

namespace fof2 {

// Calls work(i) once for each i in [0, count), on up to `workers` threads (the calling thread
// among them), each taking the next i not yet taken. A thread that cannot be started leaves its
// share to the others. The first exception a call throws is rethrown once all have stopped; no
// call starts after it.
void ForEachInParallel(std::size_t count, unsigned workers,
                       const std::function<void(std::size_t)>& work);

}  // namespace fof2
