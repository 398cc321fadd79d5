/*
 * Carries out a line's flip plan with positions drawn in lanes.
 */
#include "gen/kernels/generic/generic_flips.h"

#include "gen/flips/apply.h"
#include "gen/flips/buckets.h"
#include "gen/kernels/generic/lane_draws.h"

namespace rotxor {

void apply_words_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                       const flips::FlipPlan& plan, Workers& workers) {
  // Without the last argument, a plan of buckets would be toggled as drawn.
  flips::apply_plan<flip_draws::LaneDraws>(plan, words, n, source, count, workers,
                                           flip_buckets::apply_flips<flip_draws::LaneDraws>);
}

}  // namespace rotxor
