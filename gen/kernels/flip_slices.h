// Flips in batches, for any kernel that draws a batch of flip positions at a time. Flips
// commute, so a line too large for the cache is flipped a slice at a time: each slice draws
// the flips again and toggles only its own, whose states are one interval.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gen/kernels/bit_words.h"
#include "gen/kernels/state_interval.h"
#include "rotxor/random_source.h"

namespace rotxor::flip_slices {

// The positions of this many flips are drawn at a time.
inline constexpr std::uint32_t batch = 4096;
// The positions of a batch that fall in a slice, and one vector written past them.
inline constexpr std::uint32_t in_slice_capacity = batch + 8;

// A line of up to this many positions stays in the core's own cache, where prefetching its
// words only costs instructions.
inline constexpr std::uint32_t core_cached_line = std::uint32_t{1} << 22;

// A slice of the line that its toggles keep in cache. A line of up to two slices stays in
// cache well enough as it is; beyond most_slices, missing the cache costs less than
// drawing the flips again for every slice.
inline constexpr std::uint32_t cached_slice = std::uint32_t{1} << 25;
inline constexpr std::uint32_t most_slices = 12;

inline std::uint32_t slice_length_for(std::uint32_t n) {
  const std::uint32_t slices = (n - 1) / cached_slice + 1;
  if (slices <= 2 || slices > most_slices) return n;
  return (n - 1) / slices + 1;
}

inline void toggle_all(std::uint64_t* words, const std::uint32_t* index, std::uint32_t count,
                       bool prefetch) {
  // Each word is prefetched a little ahead of its toggle, so that many misses overlap.
  constexpr std::uint32_t ahead = 32;
  constexpr std::uint32_t unrolled = 4;
  std::uint32_t k = 0;
  if (prefetch) {
    for (; k + ahead + unrolled <= count; k += unrolled) {
#pragma GCC unroll 4
      for (std::uint32_t u = 0; u < unrolled; ++u) {
        bit_words::prefetch(words + index[k + u + ahead] / 64);
        bit_words::toggle(words, index[k + u]);
      }
    }
  }
  for (; k + unrolled <= count; k += unrolled) {
#pragma GCC unroll 4
    for (std::uint32_t u = 0; u < unrolled; ++u) bit_words::toggle(words, index[k + u]);
  }
  for (; k < count; ++k) bit_words::toggle(words, index[k]);
}

// `count` flips on a line of n, a slice of `slice_length` positions at a time. Draws is
// made from the source's state and n, and gives the positions of the next batch of draws:
// next(index) all of them in order, next_in(interval, in_slice) those whose states lie in the
// interval, in order, returning how many. The flips that do not fill a batch are drawn
// one by one.
template <class Draws>
void apply_flips_in_slices(std::uint64_t* words, std::uint32_t n, RandomSource& source,
                           std::uint32_t count, std::uint32_t slice_length) {
  const std::uint32_t batched = count / batch * batch;
  const bool prefetch = n > core_cached_line;
  alignas(32) std::uint32_t index[batch];
  alignas(32) std::uint32_t in_slice[in_slice_capacity] = {};
  for (std::uint32_t first = 0; first < n && batched > 0; first += slice_length) {
    const std::uint32_t length = std::min(slice_length, n - first);
    const StateInterval slice = StateInterval::drawing_into(n, first, length);
    Draws draws(source.state(), n);
    for (std::uint32_t done = 0; done < batched; done += batch) {
      if (length == n) {
        draws.next(index);
        toggle_all(words, index, batch, prefetch);
      } else {
        toggle_all(words, in_slice, draws.next_in(slice, in_slice), prefetch);
      }
    }
  }
  source.set_state(lcg_steps(batched)(source.state()));
  const auto signed_range = static_cast<std::int32_t>(n);
  for (std::uint32_t done = batched; done < count; ++done) {
    bit_words::toggle(words, static_cast<std::uint32_t>(source.draw(signed_range)));
  }
}

}  // namespace rotxor::flip_slices
