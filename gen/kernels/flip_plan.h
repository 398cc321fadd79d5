// How a line's flips are made: the plan that the line's length, the count and the workers
// choose, under a tuning (flip_tuning.h). Every plan gives the same line and leaves the
// same state; they differ only in speed and in the memory they borrow.
#pragma once

#include <cstdint>
#include <variant>

#include "gen/kernels/flip_buckets.h"
#include "gen/kernels/flip_slices.h"
#include "gen/kernels/flip_tuning.h"

namespace rotxor::flips {

// Toggled as drawn, a slice at a time (flip_slices.h).
using Slices = flip_slices::Plan;

// Gathered by region in buckets (flip_buckets.h).
using Buckets = flip_buckets::Plan;

using FlipPlan = std::variant<Slices, Buckets>;

// The plan for `count` flips on a line of n positions by up to `workers` workers. Plans;
// starts no thread.
FlipPlan plan_flips(uint32_t n, uint32_t count, unsigned workers, const FlipTuning& tuning);
// The same under the tuning of the processor this runs on.
inline FlipPlan plan_flips(uint32_t n, uint32_t count, unsigned workers) {
  return plan_flips(n, count, workers, processor_flip_tuning());
}

}  // namespace rotxor::flips
