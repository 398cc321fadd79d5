#include "gen/kernels/flips_unbucketed.h"
#include "gen/kernels/kernel.h"
#include "gen/kernels/lane_draws.h"
#include "gen/kernels/words_flips.h"

namespace rotxor {

template <class Draws>
void apply_words_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                       const flips::FlipPlan& plan, Workers& workers) {
  flips::apply_plan_unbucketed<Draws>(plan, words, n, source, count, workers);
}

template ApplyFlips apply_words_flips<flip_draws::LaneDraws<flip_draws::AnyLanes>>;
#if ROTXOR_AVX2_BUILDS
template ApplyFlips apply_words_flips<flip_draws::LaneDraws<flip_draws::Avx2Lanes>>;
#endif

}  // namespace rotxor
