/*
 * Defines the same apply_words_flips as words_flips.cc, so a program links one of the two, never
 * both.
 */
#include "gen/kernels/flips_unbucketed.h"
#include "gen/kernels/lane_draws.h"
#include "gen/kernels/words_flips.h"

namespace rotxor {

void apply_words_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                       const flips::FlipPlan& plan, Workers& workers) {
  flips::apply_plan_unbucketed<flip_draws::LaneDraws>(plan, words, n, source, count, workers);
}

}  // namespace rotxor
