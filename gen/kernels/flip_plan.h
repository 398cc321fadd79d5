// How a line's flips are made: the plan that the line's length, the count and the workers
// choose, under a tuning (flip_tuning.h). Every plan gives the same line and leaves the
// same state; they differ only in speed and in the memory they borrow.
#pragma once

#include <cstdint>
#include <variant>

#include "gen/kernels/flip_buckets.h"
#include "gen/kernels/flip_slices.h"
#include "gen/kernels/flip_tuning.h"
#include "gen/workers.h"

namespace rotxor::flips {

// Toggled as drawn, a slice at a time (flip_slices.h).
using Slices = flip_slices::Plan;

// Gathered by region in buckets (flip_buckets.h).
using Buckets = flip_buckets::Plan;

using FlipPlan = std::variant<Slices, Buckets>;

// The plan for `count` flips on a line of n positions. The workers are counted only where
// the line and the count are large enough to share, so that short cases start no thread.
FlipPlan plan_flips(std::uint32_t n, std::uint32_t count, Workers& workers,
                    const FlipTuning& tuning);

}  // namespace rotxor::flips
