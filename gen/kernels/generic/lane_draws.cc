#include "gen/kernels/generic/lane_draws.h"

namespace rotxor::flip_draws {

namespace {

// The members' work in functions of this file alone: a clone of a function that other files
// may see is taken for a second definition where the build optimizes across files.
ROTXOR_CLONED void next_lanes(Lanes& home, uint32_t n, uint32_t* positions, unsigned count) {
  // The lanes and n are copied out of the object: a store of a position may alias either.
  auto state = home;
  for (unsigned at = 0; at < count; at += lanes) {
    for (size_t j = 0; j < lanes; ++j) positions[at + j] = position_of(state[j], n);
    step(state);
  }
  home = state;
}

ROTXOR_CLONED unsigned next_lanes_in(Lanes& home, uint32_t n, const StateInterval& part,
                                     uint32_t* positions, unsigned count) {
#if ROTXOR_CLONES_BUILT
  if (__builtin_cpu_supports("avx2")) {
    return next_positions_kept<true>(home, n, part, positions, count);
  }
#endif
  return next_positions_kept<false>(home, n, part, positions, count);
}

}  // namespace

void LaneDraws::next(uint32_t* positions, unsigned count) {
  next_lanes(state_, n_, positions, count);
}

unsigned LaneDraws::next_in(const StateInterval& part, uint32_t* positions, unsigned count) {
  return next_lanes_in(state_, n_, part, positions, count);
}

}  // namespace rotxor::flip_draws
