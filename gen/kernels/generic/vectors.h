// The words kernel's base line in vectors of L lanes, with the vector extensions of GCC and
// Clang: L = 4 for any processor, L = 8 for one with AVX2 (words.cc picks).
#pragma once

#include <cstddef>
#include <cstdint>

#include "gen/bits/bit_words.h"
#include "gen/kernels/clones.h"
#include "gen/flips/state_interval.h"
#include "rotxor/random_source.h"

#if defined(__GNUC__)
namespace rotxor::words_vectors {

// Vectors of L lanes of 32 bits, of 16 bytes for any processor and of 32 for one with AVX2.
template <unsigned L>
struct VectorsOf;
template <>
struct VectorsOf<4> {
  using Lanes = uint32_t __attribute__((vector_size(16)));
  using Signed = int32_t __attribute__((vector_size(16)));
  // The lowest bit of byte j % 4, in lane j.
  static constexpr Lanes byte_bit = {1, 1u << 8, 1u << 16, 1u << 24};
};
template <>
struct VectorsOf<8> {
  using Lanes = uint32_t __attribute__((vector_size(32)));
  using Signed = int32_t __attribute__((vector_size(32)));
  static constexpr Lanes byte_bit = {1, 1u << 8, 1u << 16, 1u << 24,
                                     1, 1u << 8, 1u << 16, 1u << 24};
};

// The 64 lanes in 64 / L vectors of L, unrolled so that they stay in registers: lane j of
// vector v draws bit v % 8 of byte j % 4 of half j / 4 + v / 8 of a word. A lane holds its
// state less `offset`, which moves the states of a "1" onto the signed numbers below
// `limit`, so that one compare tells the bit; the lane's steps move on in the same terms.
template <unsigned L>
ROTXOR_INLINED void draw_words_in(uint64_t* words, size_t count, uint32_t start,
                                  const StateInterval& is_one) {
  using Lanes = typename VectorsOf<L>::Lanes;
  using Signed = typename VectorsOf<L>::Signed;
  constexpr unsigned vectors = 64 / L;
  const uint32_t offset = is_one.low ^ 0x80000000u;
  const auto initial = bit_words::lane_states<64>(start);
  Lanes state[vectors];
  for (unsigned j = 0; j < L; ++j) {
    for (unsigned v = 0; v < vectors; ++v) {
      state[v][j] = initial[v % 8 + 8 * (j % 4) + 32 * (j / 4 + v / 8)] - offset;
    }
  }
  constexpr LcgStep word_step = lcg_steps(64);
  const uint32_t increment = word_step.multiplier * offset + word_step.increment - offset;
  const auto limit = static_cast<int32_t>(static_cast<uint32_t>(is_one.size) ^ 0x80000000u);
  for (size_t w = 0; w < count; ++w) {
    Lanes bits[vectors / 8] = {};
#pragma GCC unroll 16
    for (unsigned v = 0; v < vectors; ++v) {
      bits[v / 8] |= (Lanes)((Signed)state[v] < limit) & (VectorsOf<L>::byte_bit << v % 8);
      state[v] = state[v] * word_step.multiplier + increment;
    }
    uint32_t half[2];
    if constexpr (L == 4) {
      for (unsigned h = 0; h < 2; ++h) {
        Lanes b = bits[h] | __builtin_shufflevector(bits[h], bits[h], 2, 3, 0, 1);
        half[h] = b[0] | b[1];
      }
    } else {
      Lanes b = bits[0] | __builtin_shufflevector(bits[0], bits[0], 2, 3, 0, 1, 6, 7, 4, 5);
      b |= __builtin_shufflevector(b, b, 1, 0, 3, 2, 5, 4, 7, 6);
      half[0] = b[0];
      half[1] = b[4];
    }
    words[w] = half[0] | uint64_t{half[1]} << 32;
  }
}

}  // namespace rotxor::words_vectors
#endif
