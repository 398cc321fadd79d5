// The flips of a kernel that draws them with Draws (flip_draws.h): the plan that suits the
// line, the count and the workers (flip_plan.h), carried out. Every plan gives the same
// line and leaves the same state.
#pragma once

#include <cstdint>
#include <variant>

#include "gen/kernels/flip_buckets.h"
#include "gen/kernels/flip_plan.h"
#include "gen/kernels/flip_slices.h"
#include "gen/workers.h"
#include "rotxor/random_source.h"

namespace rotxor::flips {

template <class Draws>
void apply_plan(const FlipPlan& plan, std::uint64_t* words, std::uint32_t n, RandomSource& source,
                std::uint32_t count, Workers& workers) {
  if (const auto* buckets = std::get_if<Buckets>(&plan)) {
    if (flip_buckets::apply_flips<Draws>(words, n, source, count, *buckets, workers)) return;
    // Without the buckets' memory, toggled as drawn: slower, in no memory of their own.
    flip_slices::apply_flips<Draws>(words, n, source, count, {n, true}, workers);
    return;
  }
  flip_slices::apply_flips<Draws>(words, n, source, count, std::get<Slices>(plan), workers);
}

}  // namespace rotxor::flips
