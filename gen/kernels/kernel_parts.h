// What every fast kernel's parts share: a line's difference of two rotations made in runs of
// words, and its base line from the words a kernel draws.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "gen/bits/bit_words.h"
#include "gen/flips/state_interval.h"
#include "rotxor/random_source.h"

namespace rotxor::kernel_parts {

// Words first .. first + count - 1 of rotation of s by a XOR rotation of s by b, into x[0 ..
// count), a kernel's xor_rotations. The words whose windows stay inside the line go in runs to
// xor_inner(x, s, qa, qb, count); only the few that wrap at the line's end are made one at
// a time.
template <auto xor_inner>
void xor_rotations_in_runs(uint64_t* x, const uint64_t* s, uint32_t n, uint32_t shift_a,
                           uint32_t shift_b, size_t first, size_t count) {
  const uint64_t q = 64 * uint64_t{first};
  bit_words::walk_rotations<2>(
      n, {(shift_a + q) % n, (shift_b + q) % n}, count,
      [&](size_t at, const auto& from, size_t words) {
        xor_inner(x + at, s, from[0], from[1], words);
      },
      [&](size_t at, const auto& from) {
        x[at] = bit_words::wrapped_word(bit_words::window(s, from[0]), s[0], n, from[0]) ^
                bit_words::wrapped_word(bit_words::window(s, from[1]), s[0], n, from[1]);
      });
  const size_t words = bit_words::words_for(n);
  if (first + count == words) x[count - 1] &= bit_words::last_word_mask(n);
}

// A fast kernel's fill_base, as every one shares it: the source moves on by n draws, a line
// that is all "0" or all "1" needs no draws, and the padding bits are cleared. Otherwise
// draw_words(words, count, start, is_one) fills the `count` words from the state `start`.
template <auto draw_words>
void fill_base_line(uint64_t* words, uint32_t n, RandomSource& source, int32_t range,
                    int32_t ones_below) {
  const StateInterval is_one = StateInterval::drawing_below(range, ones_below);
  const size_t count = bit_words::words_for(n);
  const uint32_t start = source.state();
  source.advance(n);
  if (is_one.empty() || is_one.whole()) {
    std::fill_n(words, count, is_one.whole() ? ~uint64_t{0} : 0);
  } else {
    draw_words(words, count, start, is_one);
  }
  words[count - 1] &= bit_words::last_word_mask(n);
}

}  // namespace rotxor::kernel_parts
