#include "gen/kernels/lane_draws.h"

namespace rotxor::flip_draws {

ROTXOR_CLONED void LaneDraws::next(uint32_t* positions, unsigned count) {
  // The lanes and n are copied out of the object: a store of a position may alias either.
  const uint32_t n = n_;
  auto state = state_;
  for (unsigned at = 0; at < count; at += lanes) {
    for (size_t j = 0; j < lanes; ++j) positions[at + j] = position_of(state[j], n);
    step(state);
  }
  state_ = state;
}

ROTXOR_CLONED unsigned LaneDraws::next_in(const StateInterval& part, uint32_t* positions,
                                          unsigned count) {
#if ROTXOR_CLONES_BUILT
  if (__builtin_cpu_supports("avx2")) {
    return next_positions_kept<true>(state_, n_, part, positions, count);
  }
#endif
  return next_positions_kept<false>(state_, n_, part, positions, count);
}

}  // namespace rotxor::flip_draws
