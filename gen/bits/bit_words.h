// Word-level pieces of packed lines (bit i of a line is bit i % 64 of word i / 64, which
// ties the lines to 64-bit words but not to the byte order): 64-bit windows, the walk of a
// rotation in runs of words with its wrap at the line's end, and the lanes of generator
// states a block of draws needs.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "gen/bits/ceil_div.h"
#include "gen/flips/state_interval.h"
#include "rotxor/random_source.h"

namespace rotxor::bit_words {

// The words that hold n bits.
constexpr size_t words_for(uint64_t n) { return static_cast<size_t>(ceil_div(n, 64u)); }

// Bits q .. q + 63 of a packed line; reads the word after q's, which the zero word after
// the line keeps in bounds.
inline uint64_t window(const uint64_t* s, uint64_t q) {
  const uint64_t word = q / 64;
  const unsigned shift = q % 64;
  if (shift == 0) return s[word];
  return (s[word] >> shift) | (s[word + 1] << (64 - shift));
}

inline uint64_t low_bits_mask(uint64_t count) {
  return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

inline uint64_t last_word_mask(uint64_t n) { return low_bits_mask((n - 1) % 64 + 1); }

// The word at q < n of a rotation: the `n - q` bits from q to the line's end, followed by
// the line's first word. Bits beyond the first n are unspecified.
inline uint64_t wrapped_word(uint64_t from_q, uint64_t first_word, uint64_t n, uint64_t q) {
  const uint64_t rest = n - q;
  if (rest >= 64) return from_q;
  return (from_q & low_bits_mask(rest)) | (first_word << rest);
}

// Walks `count` words of rotations of a line of n bits that are at the bits q[i] < n. A run
// of words whose windows all lie inside the line goes to run(at, q, words); a word at which
// a window wraps at the line's end goes to wrap(at, q); `at` counts the words walked.
template <size_t Rotations, class Run, class Wrap>
void walk_rotations(uint64_t n, std::array<uint64_t, Rotations> q, size_t count, Run run,
                    Wrap wrap) {
  for (size_t at = 0; at < count;) {
    uint64_t words = count - at;
    for (const uint64_t position : q) words = std::min(words, (n - position) / 64);
    if (words > 0) {
      run(at, q, words);
    } else {
      wrap(at, q);
      words = 1;
    }
    at += words;
    for (uint64_t& position : q) {
      position += 64 * words;
      if (position >= n) position %= n;
    }
  }
}

// The first `count` words of x from windows of s at qa and qb on, none of which reaches
// the line's end, a word at a time.
inline void xor_inner_windows(uint64_t* x, const uint64_t* s, uint64_t qa, uint64_t qb,
                              size_t count) {
  for (size_t k = 0; k < count; ++k) x[k] = window(s, qa + 64 * k) ^ window(s, qb + 64 * k);
}

// Words first .. first + count - 1 of x = rotation of s by a XOR rotation of s by b, a
// kernel's xor_rotations. The words whose windows stay inside the line go in runs to
// xor_plain(x, s, qa, qb, count); only the few that wrap at the line's end are made one at
// a time.
template <auto xor_plain>
void xor_rotations_in_runs(uint64_t* x, const uint64_t* s, uint32_t n, uint32_t shift_a,
                           uint32_t shift_b, size_t first, size_t count) {
  const uint64_t q = 64 * uint64_t{first};
  walk_rotations<2>(
      n, {(shift_a + q) % n, (shift_b + q) % n}, count,
      [&](size_t at, const auto& from, size_t words) {
        xor_plain(x + first + at, s, from[0], from[1], words);
      },
      [&](size_t at, const auto& from) {
        x[first + at] = wrapped_word(window(s, from[0]), s[0], n, from[0]) ^
                        wrapped_word(window(s, from[1]), s[0], n, from[1]);
      });
  const size_t words = words_for(n);
  if (first + count == words) x[words - 1] &= last_word_mask(n);
}

// A fast kernel's fill_base, as every one shares it: the source moves on by n draws, a line
// that is all "0" or all "1" needs no draws, and the padding bits are cleared. Otherwise
// draw_words(words, count, start, is_one) fills the `count` words from the state `start`.
template <auto draw_words>
void fill_base_line(uint64_t* words, uint32_t n, RandomSource& source, int32_t range,
                    int32_t ones_below) {
  const StateInterval is_one = StateInterval::drawing_below(range, ones_below);
  const size_t count = words_for(n);
  const uint32_t start = source.state();
  source.advance(n);
  if (is_one.empty() || is_one.whole()) {
    std::fill_n(words, count, is_one.whole() ? ~uint64_t{0} : 0);
  } else {
    draw_words(words, count, start, is_one);
  }
  words[count - 1] &= last_word_mask(n);
}

inline void toggle(uint64_t* words, uint32_t index) {
  words[index / 64] ^= uint64_t{1} << (index % 64);
}

// Asks for the cache line of `address` ahead of its use; only a hint.
inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address, 0, 3);
#else
  (void)address;
#endif
}

// The states of the next `Lanes` draws, so that lane j holds the state of draw j + 1.
template <size_t Lanes>
std::array<uint32_t, Lanes> lane_states(uint32_t state) {
  std::array<uint32_t, Lanes> lanes{};
  for (size_t j = 0; j < Lanes; ++j) lanes[j] = state = lcg_step(state);
  return lanes;
}

}  // namespace rotxor::bit_words
