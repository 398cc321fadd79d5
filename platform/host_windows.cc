/*
 * Asks Windows for the level 2 and level 3 cache sizes and for the number of processors this
 * process may run on, with a fallback where a query fails.
 */
#include "platform/host.h"
#include "platform/system.h"

#if ROTXOR_WINDOWS

#include <windows.h>

#include <bit>

namespace rotxor::platform {

CacheSizes cache_sizes() {
  CacheSizes sizes;
  SYSTEM_LOGICAL_PROCESSOR_INFORMATION info[256];
  DWORD length = sizeof info;
  // More than 256 records also fail here, leaving the sizes as constructed; on success length
  // becomes the bytes filled in.
  if (GetLogicalProcessorInformation(info, &length) == 0) return sizes;
  for (DWORD k = 0; k < length / sizeof info[0]; ++k) {
    if (info[k].Relationship != RelationCache) continue;
    const CACHE_DESCRIPTOR& cache = info[k].Cache;
    if (cache.Type != CacheData && cache.Type != CacheUnified) continue;
    if (cache.Level == 2) sizes.core = cache.Size;
    if (cache.Level == 3) sizes.last_level = cache.Size;
  }
  return sizes;
}

// Threads take the stack size the executable names, and the allocator shares its heap.
void prefer_small_threads() {}

unsigned usable_cpu_count() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  // Each set bit is one permitted processor, so mask 0b1011 gives 3; a zero mask falls through to
  // the system's count.
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
    return static_cast<unsigned>(std::popcount(process));
  }
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

}  // namespace rotxor::platform

#endif
