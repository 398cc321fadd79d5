/*
 * Carries out flip plans for the words kernel with positions drawn in lanes, compiled a second
 * time with Avx2Lanes where ROTXOR_AVX2_BUILDS is set. When a bucket attempt returns false,
 * apply_plan flips the line unbucketed, so a failed attempt must leave words and source as they
 * were.
 */
#include "gen/kernels/words_flips.h"

#include "gen/kernels/flips.h"
#include "gen/kernels/lane_draws.h"

namespace rotxor {

void apply_words_flips(std::uint64_t* words, std::uint32_t n, RandomSource& source,
                       std::uint32_t count, const flips::FlipPlan& plan, Workers& workers) {
  flips::apply_plan<flip_draws::LaneDraws<flip_draws::AnyLanes>>(plan, words, n, source, count,
                                                                 workers);
}

#if ROTXOR_AVX2_BUILDS
void apply_words_flips_avx2(std::uint64_t* words, std::uint32_t n, RandomSource& source,
                            std::uint32_t count, const flips::FlipPlan& plan, Workers& workers) {
  flips::apply_plan<flip_draws::LaneDraws<flip_draws::Avx2Lanes>>(plan, words, n, source, count,
                                                                  workers);
}
#endif

}  // namespace rotxor
