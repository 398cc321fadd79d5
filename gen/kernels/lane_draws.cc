#include "gen/kernels/lane_draws.h"

namespace rotxor::flip_draws {

ROTXOR_CLONED void next_positions(Lanes& home, uint32_t n, uint32_t* positions, unsigned count) {
  // A copy of the lanes and of n: a store of a position may alias either.
  auto state = home;
  for (unsigned at = 0; at < count; at += lanes) {
    for (size_t j = 0; j < lanes; ++j) positions[at + j] = position_of(state[j], n);
    step(state);
  }
  home = state;
}

ROTXOR_CLONED unsigned next_positions_in(Lanes& home, uint32_t n, const StateInterval& part,
                                         uint32_t* positions, unsigned count) {
#if ROTXOR_CLONES_BUILT
  // One shuffle of eight lanes where the processor has AVX2.
  if (__builtin_cpu_supports("avx2")) {
    return next_positions_kept<true>(home, n, part, positions, count);
  }
#endif
  return next_positions_kept<false>(home, n, part, positions, count);
}

}  // namespace rotxor::flip_draws
