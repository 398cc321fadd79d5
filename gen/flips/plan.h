// How a line's flips are made: the plan that the line's length, the count and the workers
// choose, under a tuning (tuning.h). Every plan gives the same line and leaves the
// same state; they differ only in speed and in the memory they borrow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

#include "gen/flips/tuning.h"

namespace rotxor::flips {

// A line without flips has none to make.
struct NoFlips {
  bool operator==(const NoFlips&) const = default;
};

// Toggled as drawn, over the whole line at once (slices.h).
struct AsDrawn {
  // Whether each word is asked for ahead of its toggle: for a line beyond a core's cache,
  // as within it prefetching only costs instructions.
  bool prefetch = false;
  bool operator==(const AsDrawn&) const = default;
};

// Toggled as drawn, a slice of `slice_length` positions at a time, each slice drawing all
// flips again (slices.h); every word is asked for ahead of its toggle.
struct Slices {
  uint32_t slice_length = 0;
  bool operator==(const Slices&) const = default;
};

// A bucket region holds 2^least_region_bits positions and more (buckets.h).
inline constexpr unsigned least_region_bits = 14;
// Draws a worker takes at a time where flips are gathered in buckets: tuning, measured on
// the machine of bench/README.md, as the budget is.
inline constexpr uint32_t chunk_draws = uint32_t{1} << 16;
// The bucket memory of all sets together: as much as the largest case leaves within 600 MiB
// beside its two lines and the output's buffer, which may be written into while either
// line is flipped, on whole large pages of 2 MiB.
inline constexpr size_t default_budget = size_t{62} << 20;

// Gathered by region in buckets (buckets.h).
struct Buckets {
  unsigned region_bits = least_region_bits;  // a region holds 2^region_bits positions
  size_t budget = default_budget;            // bucket memory, all sets together
  unsigned spans = 1;                        // spans of the line, each drawing all flips
  unsigned sets = 1;                         // bucket sets, one for each worker
  bool write_prefetch = false;               // bucket lines asked for to be written

  bool operator==(const Buckets&) const = default;
};

using FlipPlan = std::variant<NoFlips, AsDrawn, Slices, Buckets>;

// The plan for `count` flips on a line of n positions by up to `worker_count` workers: none for no
// flips or no line. One worker makes a line's flips in slices, each drawing every flip again,
// only with `fast_draws` (a kernel's that draws eight lanes at once). Plans; starts no thread.
FlipPlan plan_flips(uint32_t n, uint32_t count, unsigned worker_count, const FlipTuning& tuning,
                    bool fast_draws);

// The plan of a line too long for one worker's slices, or one whose flips `sharing`
// workers share (more than one): buckets or shared slices (plan_shared.cc), or in a
// program built without either, as drawn (plan_small.cc). Only `fast_draws` draw every
// flip again in more spans of the line than many workers need.
FlipPlan plan_shared_flips(uint32_t n, unsigned sharing, const FlipTuning& tuning, bool fast_draws);

}  // namespace rotxor::flips
