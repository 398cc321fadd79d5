/*
 * Gives lines up to a tuned length to several workers as slices, and gathers all others in
 * buckets, cut into spans when very long.
 */
#include <algorithm>

#include "gen/bits/ceil_div.h"
#include "gen/flips/buckets.h"
#include "gen/flips/plan.h"

namespace rotxor::flips {

FlipPlan plan_shared_flips(uint32_t n, unsigned sharing, const FlipTuning& tuning,
                           bool fast_draws) {
  unsigned spans = 1;
  if (sharing > 1 && n <= tuning.shared_slices_up_to) {
    // Enough slices to keep half the workers busy: each slice draws all flips again.
    const uint32_t slices = std::max(ceil_div(n, tuning.shared_slice), sharing / 2);
    // Reached only by two or three workers on a line within one shared slice; a single slice is
    // the whole line.
    if (slices == 1) return AsDrawn{true};
    return Slices{ceil_div(n, slices)};
  }
  if (n > tuning.spans_from) {
    spans = (fast_draws ? 2 : 1) * (sharing >= tuning.more_spans_workers ? 2 : 1);
  }
  // Regions are sized for a span, not the line: 3 * 2^29 positions in two spans give 768 regions
  // of 2^20 each.
  return Buckets{.region_bits = flip_buckets::region_bits_for(n / spans),
                 .spans = spans,
                 .sets = std::min(sharing, flip_buckets::most_sets),
                 .write_prefetch = tuning.write_prefetch};
}

}  // namespace rotxor::flips
