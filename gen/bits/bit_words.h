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
