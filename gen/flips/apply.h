// The flips of a kernel that draws them with Draws (draws.h): the line's plan (plan.h)
// carried out, toggled as drawn or in slices (slices.h), or in buckets by `bucketed`
// (buckets.h) where the plan says so; buckets that cannot be had, or a build without them,
// leave the flips to be toggled as drawn, slower, in no memory of their own. Every plan
// gives the same line and leaves the same state; buckets tell `progress` (if not null) of
// each span of the line once it has all its flips.
#pragma once

#include <cstdint>
#include <variant>

#include "gen/flips/plan.h"
#include "gen/flips/progress_fwd.h"
#include "gen/flips/slices.h"
#include "gen/threads/workers.h"
#include "rotxor/random_source.h"

namespace rotxor::flips {

// Flips gathered in buckets: false, having changed nothing, where they cannot be had; null
// in a program built without buckets.
using BucketedFlips = bool (*)(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                               const Buckets& plan, Workers& workers, FlipProgress* progress);

template <class Draws>
void apply_plan(const FlipPlan& plan, uint64_t* words, uint32_t n, RandomSource& source,
                uint32_t count, Workers& workers, FlipProgress* progress, BucketedFlips bucketed) {
  if (const auto* buckets = std::get_if<Buckets>(&plan);
      buckets != nullptr && bucketed != nullptr &&
      bucketed(words, n, source, count, *buckets, workers, progress)) {
    return;
  }
  uint32_t slice_length = n;
  bool prefetch = true;
  if (const auto* as_drawn = std::get_if<AsDrawn>(&plan)) prefetch = as_drawn->prefetch;
  if (const auto* slices = std::get_if<Slices>(&plan)) slice_length = slices->slice_length;
  flip_slices::apply_flips<Draws>(words, n, source, count, slice_length, prefetch, workers);
}

}  // namespace rotxor::flips
