#include "gen/host.h"

namespace rotxor {

unsigned host_cpus() { return platform::usable_cpu_count(); }

platform::CacheSizes host_caches() { return platform::cache_sizes(); }

}  // namespace rotxor
