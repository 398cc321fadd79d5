#include "gen/flips/tuning.h"

#include <algorithm>

namespace rotxor::flips {

FlipTuning FlipTuning::for_caches(size_t core_cache, size_t last_level_cache) {
  // Caches of sizes no processor has are taken for a misreading.
  core_cache =
      core_cache == 0 ? size_t{512} << 10 : std::clamp<size_t>(core_cache, 64 << 10, 8 << 20);
  last_level_cache = last_level_cache == 0
                         ? size_t{32} << 20
                         : std::clamp<size_t>(last_level_cache, 2 << 20, 256 << 20);
  FlipTuning tuning;
  tuning.core_cached_line = static_cast<uint32_t>(8 * core_cache);
  // A slice an eighth of the last-level cache for one worker (a bit a position), a
  // thirty-second for each of several; several share slices up to half that cache.
  tuning.slice = static_cast<uint32_t>(last_level_cache);
  tuning.shared_slice = static_cast<uint32_t>(last_level_cache / 4);
  tuning.shared_slices_up_to = static_cast<uint32_t>(4 * last_level_cache);
  return tuning;
}

}  // namespace rotxor::flips
