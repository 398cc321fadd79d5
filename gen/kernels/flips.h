// The flips of a kernel that draws them with Draws (flip_draws.h): the line's plan
// (flip_plan.h) carried out, in buckets where it says so and their memory can be had.
// Every plan gives the same line and leaves the same state.
#pragma once

#include <cstdint>
#include <variant>

#include "gen/kernels/bucket_flips.h"
#include "gen/kernels/flip_plan.h"
#include "gen/kernels/flips_unbucketed.h"
#include "gen/threads/workers.h"
#include "rotxor/random_source.h"

namespace rotxor::flips {

template <class Draws>
void apply_plan(const FlipPlan& plan, uint64_t* words, uint32_t n, RandomSource& source,
                uint32_t count, Workers& workers) {
  if (const auto* buckets = std::get_if<Buckets>(&plan);
      buckets != nullptr &&
      flip_buckets::apply_flips<Draws>(words, n, source, count, *buckets, workers)) {
    return;
  }
  apply_plan_unbucketed<Draws>(plan, words, n, source, count, workers);
}

}  // namespace rotxor::flips
