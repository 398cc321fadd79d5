// The generic kernel's flip draws in each of its builds: for any processor, and with AVX2
// where the compiler builds that, a span's draws kept by a shuffle (lane_draws.h). Each
// batch is drawn by a function of its build's target; the ways of flipping call them from
// code of any target (generic.cc).
#pragma once

#include <cstdint>

#include "gen/flips/state_interval.h"
#include "gen/kernels/avx2_target.h"
#include "gen/kernels/generic/lane_draws.h"

namespace rotxor::generic_draws {

using Draws = flip_draws::LaneDraws<false>;

#if ROTXOR_AVX2_BUILT
class Avx2Draws {
 public:
  explicit Avx2Draws(uint32_t n) : lanes_(n) {}
  void start(uint32_t state) { lanes_.start(state); }
  ROTXOR_TARGET_AVX2 void next(uint32_t* positions, unsigned count) {
    lanes_.next(positions, count);
  }
  ROTXOR_TARGET_AVX2 unsigned next_in(const StateInterval& span, uint32_t* positions,
                                      unsigned count) {
    return lanes_.next_in(span, positions, count);
  }

 private:
  flip_draws::LaneDraws<true> lanes_;
};
#endif

}  // namespace rotxor::generic_draws
