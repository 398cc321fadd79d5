/*
 * Picks the cheapest way to flip by ruling out small cases first, and leaves lines that one worker
 * cannot slice, or several share, to plan_shared_flips.
 */
#include "gen/flips/plan.h"

#include <algorithm>

#include "gen/bits/ceil_div.h"

namespace rotxor::flips {

FlipPlan plan_flips(uint32_t n, uint32_t count, unsigned worker_count, const FlipTuning& tuning,
                    bool fast_draws) {
  if (count == 0 || n == 0) return NoFlips{};
  const bool beyond_cache = n > tuning.core_cached_line;
  const AsDrawn whole{beyond_cache};
  if (count < tuning.few_flips || !beyond_cache) return whole;
  // A worker for each chunk of draws at most.
  const unsigned sharing = std::max(1u, std::min(worker_count, count / chunk_draws));
  if (sharing == 1) {
    const uint32_t slices = ceil_div(n, tuning.slice);
    if (slices < tuning.least_slices) return whole;
    // Rounding the length up from the slice count evens the slices: 2^27 + 1 positions at 2^25 a
    // slice give 5 of about 26.8 million, not four full and one of a single position.
    if (fast_draws && slices <= tuning.most_slices) return Slices{ceil_div(n, slices)};
  }
  return plan_shared_flips(n, sharing, tuning, fast_draws);
}

}  // namespace rotxor::flips
