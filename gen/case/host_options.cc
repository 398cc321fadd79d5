// The options of this host, read once: the best kernel this processor runs, the flips tuned
// to its caches and its prefetches, its large pages.
#include "gen/case/run_plan.h"
#include "gen/kernels/write_prefetch.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace rotxor {

CaseOptions default_case_options() {
  static const CaseOptions options = [] {
    CaseOptions read = CaseOptions::for_kernel(selected_kernel());
    const platform::CacheSizes caches = platform::cache_sizes();
    read.tuning.flips = flips::FlipTuning::for_caches(caches.core, caches.last_level);
    read.tuning.flips.write_prefetch = processor_prefetches_to_write();
    read.tuning.large_page = platform::large_page_size();
    return read;
  }();
  return options;
}

}  // namespace rotxor
