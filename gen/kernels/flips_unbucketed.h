// The flips of a kernel that draws them with Draws (flip_draws.h) in a program built
// without buckets: a plan of slices carried out, and a plan of buckets toggled as drawn,
// slower, in no memory of its own. Every plan gives the same line and leaves the same
// state.
#pragma once

#include <cstdint>
#include <variant>

#include "gen/kernels/flip_plan.h"
#include "gen/kernels/flip_slices.h"
#include "gen/threads/workers.h"
#include "rotxor/random_source.h"

namespace rotxor::flips {

template <class Draws>
void apply_plan_unbucketed(const FlipPlan& plan, uint64_t* words, uint32_t n, RandomSource& source,
                           uint32_t count, Workers& workers) {
  const auto* slices = std::get_if<Slices>(&plan);
  flip_slices::apply_flips<Draws>(words, n, source, count, slices ? *slices : Slices{n, true},
                                  workers);
}

}  // namespace rotxor::flips
