#include "gen/kernels/flip_plan.h"

#include <algorithm>

#include "gen/ceil_div.h"

namespace rotxor::flips {

namespace {

uint32_t slices_of(uint32_t n, uint32_t length) { return ceil_div(n, length); }

}  // namespace

FlipPlan plan_flips(uint32_t n, uint32_t count, unsigned workers, const FlipTuning& tuning) {
  const bool beyond_cache = n > tuning.core_cached_line;
  const Slices whole{n, beyond_cache};
  if (count < tuning.few_flips || !beyond_cache) return whole;
  // A worker for each chunk of draws at most.
  const unsigned sharing = std::max(1u, std::min(workers, count / flip_buckets::chunk_draws));
  unsigned parts = 1;
  if (sharing == 1) {
    const uint32_t slices = slices_of(n, tuning.slice);
    if (slices < tuning.least_slices) return whole;
    if (slices <= tuning.most_slices) return Slices{slices_of(n, slices), true};
  } else if (n <= tuning.shared_slices_up_to) {
    // Enough slices to keep half the workers busy: each slice draws all flips again.
    const uint32_t slices = std::max(slices_of(n, tuning.shared_slice), sharing / 2);
    return Slices{slices_of(n, slices), true};
  } else if (sharing >= tuning.two_parts_workers && n > tuning.two_parts_from) {
    parts = 2;
  }
  return Buckets{.region_bits = flip_buckets::region_bits_for(n / parts),
                 .parts = parts,
                 .sets = std::min(sharing, flip_buckets::most_sets)};
}

}  // namespace rotxor::flips
