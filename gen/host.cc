/*
 * Forwards each host call straight to the platform layer, keeping no state.
 */
#include "gen/host.h"

namespace rotxor {

void prefer_small_threads() { platform::prefer_small_threads(); }

unsigned host_cpus() { return platform::usable_cpu_count(); }

platform::CacheSizes host_caches() { return platform::cache_sizes(); }

}  // namespace rotxor
