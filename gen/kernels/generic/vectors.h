// The generic kernel's loops in vectors, with the vector extensions of GCC and Clang: the base
// line in vectors of L lanes (L = 4 for any processor, 8 for one with AVX2), the difference
// of two rotations a vector of words at a time, and the characters sixteen at once. Each is
// inlined into the build that takes it (generic.cc).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gen/bits/bit_words.h"
#include "gen/flips/state_interval.h"
#include "gen/kernels/generic/scalar.h"
#include "gen/kernels/inlined.h"
#include "rotxor/random_source.h"

#if defined(__GNUC__)
namespace rotxor::generic_vectors {

// Vectors of L lanes of 32 bits, of 16 bytes for any processor and of 32 for one with AVX2.
template <unsigned L>
struct VectorsOf;
template <>
struct VectorsOf<4> {
  using Vector = uint32_t __attribute__((vector_size(16)));
  using Signed = int32_t __attribute__((vector_size(16)));
  // The lowest bit of byte j % 4, in lane j.
  static constexpr Vector byte_bit = {1, 1u << 8, 1u << 16, 1u << 24};
};
template <>
struct VectorsOf<8> {
  using Vector = uint32_t __attribute__((vector_size(32)));
  using Signed = int32_t __attribute__((vector_size(32)));
  static constexpr Vector byte_bit = {1, 1u << 8, 1u << 16, 1u << 24,
                                      1, 1u << 8, 1u << 16, 1u << 24};
};

// The 64 lanes in 64 / L vectors of L, unrolled so that they stay in registers: lane j of
// vector v draws bit v % 8 of byte j % 4 of half j / 4 + v / 8 of a word. A lane holds its
// state less `offset`, which moves the states of a "1" onto the signed numbers below
// `limit`, so that one compare tells the bit; the lane's steps move on in the same terms.
template <unsigned L>
ROTXOR_INLINED void draw_words_in(uint64_t* words, size_t count, uint32_t start,
                                  const StateInterval& is_one) {
  using Vector = typename VectorsOf<L>::Vector;
  using Signed = typename VectorsOf<L>::Signed;
  constexpr unsigned vectors = 64 / L;
  const uint32_t offset = is_one.low ^ 0x80000000u;
  const auto initial = bit_words::lane_states<64>(start);
  Vector state[vectors];
  for (unsigned j = 0; j < L; ++j) {
    for (unsigned v = 0; v < vectors; ++v) {
      state[v][j] = initial[v % 8 + 8 * (j % 4) + 32 * (j / 4 + v / 8)] - offset;
    }
  }
  constexpr LcgStep word_step = lcg_steps(64);
  const uint32_t increment = word_step.multiplier * offset + word_step.increment - offset;
  const auto limit = static_cast<int32_t>(static_cast<uint32_t>(is_one.size) ^ 0x80000000u);
  for (size_t w = 0; w < count; ++w) {
    Vector bits[vectors / 8] = {};
#pragma GCC unroll 16
    for (unsigned v = 0; v < vectors; ++v) {
      bits[v / 8] |= (Vector)((Signed)state[v] < limit) & (VectorsOf<L>::byte_bit << v % 8);
      state[v] = state[v] * word_step.multiplier + increment;
    }
    uint32_t half[2];
    if constexpr (L == 4) {
      for (unsigned h = 0; h < 2; ++h) {
        Vector b = bits[h] | __builtin_shufflevector(bits[h], bits[h], 2, 3, 0, 1);
        half[h] = b[0] | b[1];
      }
    } else {
      Vector b = bits[0] | __builtin_shufflevector(bits[0], bits[0], 2, 3, 0, 1, 6, 7, 4, 5);
      b |= __builtin_shufflevector(b, b, 1, 0, 3, 2, 5, 4, 7, 6);
      half[0] = b[0];
      half[1] = b[4];
    }
    words[w] = half[0] | uint64_t{half[1]} << 32;
  }
}

// Sixteen characters at once: byte k of a word spread to eight bytes, each tested on its
// own bit. The word's bytes go into the vector from the lowest, whatever the byte order.
ROTXOR_INLINED void expand_in(const uint64_t* words, size_t first_bit, size_t count, char* out) {
  using Pairs = uint16_t __attribute__((vector_size(16)));
  using Bytes = unsigned char __attribute__((vector_size(16)));
  using TwoWords = uint64_t __attribute__((vector_size(16)));
  using Quads = VectorsOf<4>::Vector;
  const Bytes bit = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  size_t done = 0;
  for (; count - done >= 64; done += 64) {
    uint64_t word = words[(first_bit + done) / 64];
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const auto bytes = (Bytes)TwoWords{word, 0};
    const auto pairs = (Pairs)__builtin_shufflevector(bytes, bytes, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5,
                                                      5, 6, 6, 7, 7);
    const Quads quads[] = {(Quads)__builtin_shufflevector(pairs, pairs, 0, 0, 1, 1, 2, 2, 3, 3),
                           (Quads)__builtin_shufflevector(pairs, pairs, 4, 4, 5, 5, 6, 6, 7, 7)};
#pragma GCC unroll 4
    for (size_t k = 0; k < 4; ++k) {
      const auto q = quads[k / 2];
      const auto eight = (Bytes)(k % 2 ? __builtin_shufflevector(q, q, 2, 2, 3, 3)
                                       : __builtin_shufflevector(q, q, 0, 0, 1, 1));
      const Bytes chars = '0' - (Bytes)((eight & bit) == bit);
      std::memcpy(out + done + 16 * k, &chars, sizeof chars);
    }
  }
  generic_scalar::expand_scalar(words, first_bit + done, count - done, out + done);
}

// Words of x from windows of s at qa and qb on that stay inside the line, a vector of
// words at a time: a window is the words at and after q / 64, shifted by q % 64, the word
// after in two steps, so that a window at a word's start shifts none of it in.
ROTXOR_INLINED void xor_windows_in(uint64_t* x, const uint64_t* s, uint64_t qa, uint64_t qb,
                                   size_t count) {
  using Words = uint64_t __attribute__((vector_size(32)));
  const uint64_t* a = s + qa / 64;
  const uint64_t* b = s + qb / 64;
  const unsigned ra = qa % 64;
  const unsigned rb = qb % 64;
  size_t k = 0;
  for (; k + 4 <= count; k += 4) {
    Words w[4];
#pragma GCC unroll 4
    for (size_t i = 0; i < 4; ++i) std::memcpy(&w[i], (i < 2 ? a : b) + k + i % 2, sizeof w[i]);
    const Words both =
        (w[0] >> ra | w[1] << 1 << (63 - ra)) ^ (w[2] >> rb | w[3] << 1 << (63 - rb));
    std::memcpy(x + k, &both, sizeof both);
  }
  bit_words::xor_inner_windows(x + k, s, qa + 64 * k, qb + 64 * k, count - k);
}

}  // namespace rotxor::generic_vectors
#else

// A compiler without vector extensions: a bit at a time, and a word at a time.
namespace rotxor::generic_vectors {
template <unsigned L>
constexpr auto draw_words_in = generic_scalar::draw_words_scalar;
constexpr auto expand_in = generic_scalar::expand_scalar;
constexpr auto xor_windows_in = bit_words::xor_inner_windows;
}  // namespace rotxor::generic_vectors

#endif
