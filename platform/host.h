// What the system tells of the processors a program runs on: how many it may use, their
// caches, and how its threads are made. Only a program with threads and a tuning of its own
// asks (platform/host_posix.cc, platform/host_windows.cc).
#pragma once

#include <cstddef>

namespace rotxor::platform {

// The data caches of the processor, in bytes: the one each core has to itself (the largest
// such) and the last level, which its cores share; 0 where the system does not tell.
struct CacheSizes {
  size_t core = 0;
  size_t last_level = 0;
};
CacheSizes cache_sizes();

// Makes the threads this process starts take little address space, which a case's lines may
// need: small stacks, and one allocator arena for all of them where each would reserve its
// own. A process-wide change, made before the first thread starts.
void prefer_small_threads();

// The processors this process may run on: those of its affinity, no more than a container's
// CPU quota allows where there is one; at least 1.
unsigned usable_cpu_count();

}  // namespace rotxor::platform
