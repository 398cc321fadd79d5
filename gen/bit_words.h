// Word-level pieces that the fast kernels share: 64-bit windows of a packed line, rotated
// windows that wrap at its end, and the lanes of generator states a block of draws needs.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "gen/base_predicate.h"
#include "rotxor/random_source.h"

namespace rotxor::bit_words {

// Bits q .. q + 63 of a packed line; reads the word after q's, which the zero word after
// the line keeps in bounds.
inline std::uint64_t window(const std::uint64_t* s, std::uint64_t q) {
  const std::uint64_t word = q / 64;
  const unsigned shift = q % 64;
  if (shift == 0) return s[word];
  return (s[word] >> shift) | (s[word + 1] << (64 - shift));
}

// 64 bits of the line s of length n read from q < n on, going on at its start after its
// end. Bits beyond the first n are unspecified.
inline std::uint64_t rotated_window(const std::uint64_t* s, std::uint64_t n, std::uint64_t q) {
  const std::uint64_t bits = window(s, q);
  const std::uint64_t rest = n - q;
  if (rest >= 64) return bits;
  return (bits & ((std::uint64_t{1} << rest) - 1)) | (window(s, 0) << rest);
}

inline std::uint64_t last_word_mask(std::uint64_t n) {
  return n % 64 == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (n % 64)) - 1;
}

// The first `count` words of x from windows of s at qa and qb on, none of which reaches
// the line's end, a word at a time.
inline void xor_plain_windows(std::uint64_t* x, const std::uint64_t* s, std::uint64_t qa,
                              std::uint64_t qb, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) x[k] = window(s, qa + 64 * k) ^ window(s, qb + 64 * k);
}

// x = rotation of s by a XOR rotation of s by b. The words whose windows stay inside the
// line go in runs to xor_plain(x, s, qa, qb, count); only the few that wrap at the line's
// end are made one at a time.
template <class XorPlain>
void xor_rotations_in_runs(std::uint64_t* x, const std::uint64_t* s, std::uint32_t n,
                           std::uint32_t shift_a, std::uint32_t shift_b, XorPlain xor_plain) {
  const std::size_t words = (std::size_t{n} + 63) / 64;
  std::uint64_t qa = shift_a;
  std::uint64_t qb = shift_b;
  for (std::size_t w = 0; w < words;) {
    const std::size_t run = std::min<std::uint64_t>({(n - qa) / 64, (n - qb) / 64, words - w});
    if (run > 0) {
      xor_plain(x + w, s, qa, qb, run);
      w += run;
      qa += 64 * run;
      qb += 64 * run;
    } else {
      x[w] = rotated_window(s, n, qa) ^ rotated_window(s, n, qb);
      ++w;
      qa += 64;
      qb += 64;
    }
    if (qa >= n) qa %= n;
    if (qb >= n) qb %= n;
  }
  x[words - 1] &= last_word_mask(n);
}

inline void xor_rotations(std::uint64_t* x, const std::uint64_t* s, std::uint32_t n,
                          std::uint32_t shift_a, std::uint32_t shift_b) {
  xor_rotations_in_runs(x, s, n, shift_a, shift_b, xor_plain_windows);
}

// What every fast base-line kernel shares: the source moves on by n draws, a line that is
// all "0" or all "1" needs no draws, and the padding bits are cleared. Otherwise
// draw_words(words, count, start, is_one) fills the `count` words from the state `start`.
template <class DrawWords>
void fill_base_line(std::uint64_t* words, std::uint32_t n, RandomSource& source, std::int32_t range,
                    std::int32_t ones_below, DrawWords draw_words) {
  const BasePredicate is_one = BasePredicate::of(range, ones_below);
  const std::size_t count = (std::size_t{n} + 63) / 64;
  const std::uint32_t start = source.state();
  source.set_state(lcg_steps(n)(start));
  if (is_one.never() || is_one.always()) {
    std::fill_n(words, count, is_one.always() ? ~std::uint64_t{0} : 0);
  } else {
    draw_words(words, count, start, is_one);
  }
  words[count - 1] &= last_word_mask(n);
}

inline void toggle(std::uint64_t* words, std::uint32_t index) {
  words[index / 64] ^= std::uint64_t{1} << (index % 64);
}

// The states of the next `Lanes` draws, so that lane j holds the state of draw j + 1.
template <std::size_t Lanes>
std::array<std::uint32_t, Lanes> lane_states(std::uint32_t state) {
  std::array<std::uint32_t, Lanes> lanes{};
  for (std::size_t j = 0; j < Lanes; ++j) lanes[j] = state = lcg_step(state);
  return lanes;
}

}  // namespace rotxor::bit_words
