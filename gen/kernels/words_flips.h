// The words kernel's flips, drawn in lanes (lane_draws.h), by the loops built for any
// processor and, where avx2_target.h says, by those built for one with AVX2: every plan
// (words_flips.cc), or, in a program built without buckets, a plan of buckets toggled as
// drawn (words_flips_unbucketed.cc).
#pragma once

#include <cstdint>

#include "gen/kernels/avx2_target.h"
#include "gen/kernels/flip_plan.h"
#include "gen/workers.h"
#include "rotxor/random_source.h"

namespace rotxor {

void apply_words_flips(std::uint64_t* words, std::uint32_t n, RandomSource& source,
                       std::uint32_t count, const flips::FlipPlan& plan, Workers& workers);
#if ROTXOR_AVX2_BUILDS
void apply_words_flips_avx2(std::uint64_t* words, std::uint32_t n, RandomSource& source,
                            std::uint32_t count, const flips::FlipPlan& plan, Workers& workers);
#endif

}  // namespace rotxor
