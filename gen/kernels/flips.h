// The flips of a kernel that draws them with Draws (flip_draws.h), the way that suits the
// line, the count and the workers: toggled as drawn where the line stays in cache or the
// flips are few; a slice at a time up to 12 slices of 4 MiB on one worker, or 16 MiB of
// line shared by several; gathered by region beyond that. Every way gives the same line
// and leaves the same state.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gen/kernels/flip_buckets.h"
#include "gen/kernels/flip_slices.h"
#include "gen/workers.h"
#include "rotxor/random_source.h"

namespace rotxor::flips {

// Fewer flips than this are toggled as they are drawn.
inline constexpr std::uint32_t few_flips = std::uint32_t{1} << 20;
// Bucket sets at most: more would leave each bucket too little room.
inline constexpr unsigned most_sets = 64;
// One worker flips lines up to this long a slice at a time, slices of cached_slice bits
// (from 3 slices to 12); several flip lines up to shared_slices_up_to in slices of
// shared_slice bits, or more where that keeps too few of them busy.
inline constexpr std::uint32_t cached_slice = std::uint32_t{1} << 25;
inline constexpr std::uint32_t most_slices = 12;
inline constexpr std::uint32_t shared_slice = std::uint32_t{1} << 23;
inline constexpr std::uint32_t shared_slices_up_to = std::uint32_t{1} << 27;
// Beyond 2^30 positions, eight workers or more gather in two parts.
inline constexpr std::uint32_t two_parts_from = std::uint32_t{1} << 30;

template <class Draws>
void apply_flips(std::uint64_t* words, std::uint32_t n, RandomSource& source, std::uint32_t count,
                 Workers& workers) {
  if (count < few_flips || n <= flip_slices::core_cached_line) {
    flip_slices::apply_flips<Draws>(words, n, source, count, n, workers);
    return;
  }
  const unsigned shared = workers.count_for(count / flip_buckets::chunk_draws);
  const std::uint32_t slices = (n - 1) / (shared == 1 ? cached_slice : shared_slice) + 1;
  if (shared == 1 && slices <= most_slices) {
    flip_slices::apply_flips<Draws>(words, n, source, count, slices <= 2 ? n : (n - 1) / slices + 1,
                                    workers);
    return;
  }
  if (shared > 1 && n <= shared_slices_up_to) {
    // Enough slices to keep half the workers busy: each slice draws all flips again.
    const std::uint32_t slices = std::max((n - 1) / shared_slice + 1, shared / 2);
    flip_slices::apply_flips<Draws>(words, n, source, count, (n - 1) / slices + 1, workers);
    return;
  }
  // About a thousand regions to each part.
  const unsigned parts = shared >= 8 && n > two_parts_from ? 2 : 1;
  const flip_buckets::Plan plan{.region_bits = flip_buckets::region_bits_for(n / parts),
                                .parts = parts,
                                .sets = std::min(shared, most_sets)};
  if (flip_buckets::apply_flips<Draws>(words, n, source, count, plan, workers)) return;
  flip_slices::apply_flips<Draws>(words, n, source, count, n, workers);
}

}  // namespace rotxor::flips
