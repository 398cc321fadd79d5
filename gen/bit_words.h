// Word-level pieces that the fast kernels share: 64-bit windows of a packed line, rotated
// windows that wrap at its end, and the lanes of generator states a block of draws needs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

// x = rotation of s by a XOR rotation of s by b, a word at a time.
inline void xor_rotations(std::uint64_t* x, const std::uint64_t* s, std::uint32_t n,
                          std::uint32_t shift_a, std::uint32_t shift_b) {
  const std::size_t words = (std::size_t{n} + 63) / 64;
  std::uint64_t qa = shift_a;
  std::uint64_t qb = shift_b;
  for (std::size_t w = 0; w < words; ++w) {
    x[w] = rotated_window(s, n, qa) ^ rotated_window(s, n, qb);
    qa += 64;
    qb += 64;
    if (qa >= n) qa %= n;
    if (qb >= n) qb %= n;
  }
  x[words - 1] &= last_word_mask(n);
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
