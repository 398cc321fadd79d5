// The words kernel's flips, drawn in lanes (lane_draws.h): every plan (words_flips.cc), or,
// in a program built without buckets, a plan of buckets toggled as drawn
// (words_flips_unbucketed.cc).
#pragma once

#include <cstdint>

#include "gen/flips/plan.h"
#include "gen/threads/workers.h"
#include "rotxor/random_source.h"

namespace rotxor {

void apply_words_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                       const flips::FlipPlan& plan, Workers& workers);

}  // namespace rotxor
