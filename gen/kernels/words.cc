// The fast kernel for any processor: draws in independent lanes that jump ahead together,
// lines handled a word at a time. The base line and the characters are written twice: with
// the vector extensions of GCC and Clang, and in plain C++ for a compiler without them
// (words_plain.h).
#include <array>
#include <bit>
#include <cstring>

#include "gen/kernels/bit_words.h"
#include "gen/kernels/kernel.h"
#include "gen/kernels/lane_draws.h"
#include "gen/kernels/words_flips.h"
#include "gen/kernels/words_plain.h"

namespace rotxor {

namespace {
namespace words {

using bit_words::lane_states;

constexpr std::uint64_t lanes = 64;

using words_plain::expand_plain;

#if defined(__GNUC__)
// Vectors of 16 bytes, by what their elements are.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
using SignedLanes = std::int32_t __attribute__((vector_size(16)));
using Pairs = std::uint16_t __attribute__((vector_size(16)));
using Bytes = unsigned char __attribute__((vector_size(16)));
using TwoWords = std::uint64_t __attribute__((vector_size(16)));

// Sixteen vectors of four lanes, lane j of vector v drawing bit 4 * (v % 8) + j of half v / 8
// of a word, unrolled so that the lanes stay in registers. A lane holds its state less
// `offset`, which moves the states of a "1" onto the signed numbers below `limit`, so that
// one compare tells the bit; the lane's steps move on in the same terms.
void draw_words_vector(std::uint64_t* words, std::size_t count, std::uint32_t start,
                       const StateInterval& is_one) {
  const std::uint32_t offset = is_one.low ^ 0x80000000u;
  auto initial = lane_states<lanes>(start);
  for (std::uint32_t& lane : initial) lane -= offset;
  Lanes state[16];
  std::memcpy(state, initial.data(), sizeof state);
  constexpr LcgStep word_step = lcg_steps(lanes);
  const std::uint32_t increment = word_step.multiplier * offset + word_step.increment - offset;
  const auto limit =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(is_one.size) ^ 0x80000000u);
  for (std::size_t w = 0; w < count; ++w) {
    Lanes half[2] = {};
#pragma GCC unroll 16
    for (unsigned v = 0; v < 16; ++v) {
      half[v / 8] |= (Lanes)((SignedLanes)state[v] < limit) & (Lanes{1, 2, 4, 8} << 4 * (v % 8));
      state[v] = state[v] * word_step.multiplier + increment;
    }
    for (Lanes& h : half) h |= __builtin_shufflevector(h, h, 2, 3, 0, 1);
    words[w] = (half[0][0] | half[0][1]) | std::uint64_t{half[1][0] | half[1][1]} << 32;
  }
}

// Sixteen characters at once: byte k of a word spread to eight bytes, each tested on its
// own bit. The word's bytes go into the vector from the lowest, whatever the byte order.
void expand_vector(const std::uint64_t* words, std::size_t first_bit, std::size_t count,
                   char* out) {
  const Bytes bit = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  std::size_t done = 0;
  for (; count - done >= 64; done += 64) {
    std::uint64_t word = words[(first_bit + done) / 64];
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const auto bytes = (Bytes)TwoWords{word, 0};
    const auto pairs = (Pairs)__builtin_shufflevector(bytes, bytes, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5,
                                                      5, 6, 6, 7, 7);
    const Lanes quads[] = {(Lanes)__builtin_shufflevector(pairs, pairs, 0, 0, 1, 1, 2, 2, 3, 3),
                           (Lanes)__builtin_shufflevector(pairs, pairs, 4, 4, 5, 5, 6, 6, 7, 7)};
#pragma GCC unroll 4
    for (std::size_t k = 0; k < 4; ++k) {
      const auto q = quads[k / 2];
      const auto eight = (Bytes)(k % 2 ? __builtin_shufflevector(q, q, 2, 2, 3, 3)
                                       : __builtin_shufflevector(q, q, 0, 0, 1, 1));
      const Bytes chars = '0' - (Bytes)((eight & bit) == bit);
      std::memcpy(out + done + 16 * k, &chars, sizeof chars);
    }
  }
  expand_plain(words, first_bit + done, count - done, out + done);
}

constexpr auto draw_words = draw_words_vector;
constexpr auto expand = expand_vector;
#else
constexpr auto draw_words = words_plain::draw_words_plain;
constexpr auto expand = expand_plain;
#endif

void fill_base(std::uint64_t* words, std::uint32_t n, RandomSource& source, std::int32_t range,
               std::int32_t ones_below) {
  bit_words::fill_base_line(words, n, source, range, ones_below, draw_words);
}

constexpr Kernel kernel{"words",           CpuFeatures{}, fill_base, bit_words::xor_rotations,
                        apply_words_flips, expand};

}  // namespace words
}  // namespace

const Kernel* words_kernel() { return &words::kernel; }

}  // namespace rotxor
