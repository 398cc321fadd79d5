// Flips toggled as they are drawn, a slice of the line at a time. Flips commute, so a line
// too large for the cache is flipped in slices that the cache holds: each slice draws all
// flips again and toggles only its own, whose states are one interval. Slices are shared
// out among the workers.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gen/bits/bit_words.h"
#include "gen/bits/ceil_div.h"
#include "gen/flips/draws.h"
#include "gen/flips/plan.h"
#include "gen/flips/state_interval.h"
#include "gen/threads/workers.h"
#include "rotxor/random_source.h"

namespace rotxor::flip_slices {

// Positions are drawn this many at a time, onto the stack of the worker that toggles them:
// 8 KiB, which a stack limited to a few pages still holds.
inline constexpr uint32_t drawn_at_once = 2048;

inline void toggle_all(uint64_t* words, const uint32_t* index, uint32_t count, bool prefetch) {
  // Each word is prefetched a little ahead of its toggle, so that many misses overlap.
  constexpr uint32_t ahead = 32;
  uint32_t k = 0;
  if (prefetch) {
#pragma GCC unroll 4
    for (; k + ahead < count; ++k) {
      bit_words::prefetch(words + index[k + ahead] / 64);
      bit_words::toggle(words, index[k]);
    }
  }
#pragma GCC unroll 4
  for (; k < count; ++k) bit_words::toggle(words, index[k]);
}

// `count` flips on a line of n, in slices of about `length` positions (the whole line for n
// and more), each word prefetched where `prefetch` says: the whole batches by slice, shared
// out among the workers; the draws that do not fill a batch one by one at the end. Slices
// begin at word boundaries, so that no two workers toggle in one word.
template <class Draws>
void apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count, uint32_t length,
                 bool prefetch, Workers& workers) {
  const auto slice_length =
      static_cast<uint32_t>(std::min<uint64_t>(n, bit_words::words_for(length) * 64));
  const uint32_t batches = count / drawn_at_once;
  const uint32_t start = source.state();
  const uint32_t slices = ceil_div(n, slice_length);
  workers.run(batches > 0 ? slices : 0, [&](size_t slice, unsigned) {
    const auto first = static_cast<uint32_t>(slice * slice_length);
    const StateInterval span =
        StateInterval::drawing_into(n, first, std::min(slice_length, n - first));
    Draws draws(n);
    draws.start(start);
    alignas(32) uint32_t positions[drawn_at_once + 8];
    for (uint32_t k = 0; k < batches; ++k) {
      const unsigned kept = slices == 1 ? (draws.next(positions, drawn_at_once), drawn_at_once)
                                        : draws.next_in(span, positions, drawn_at_once);
      toggle_all(words, positions, kept, prefetch);
    }
  });
  source.advance(uint64_t{batches} * drawn_at_once);
  const auto range = static_cast<int32_t>(n);
  for (uint32_t k = batches * drawn_at_once; k < count; ++k) {
    bit_words::toggle(words, static_cast<uint32_t>(source.draw(range)));
  }
}

}  // namespace rotxor::flip_slices
