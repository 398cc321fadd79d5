// The generic kernel's flips in a program built without buckets: a plan of buckets, which
// its plans never are, would be toggled as drawn.
#include "gen/flips/apply.h"
#include "gen/kernels/generic/generic_flips.h"
#include "gen/kernels/generic/lane_draws.h"

namespace rotxor {

void apply_words_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                       const flips::FlipPlan& plan, Workers& workers) {
  flips::apply_plan<flip_draws::LaneDraws>(plan, words, n, source, count, workers);
}

}  // namespace rotxor
