// The fast kernel for any processor: draws in independent lanes that jump ahead together,
// lines handled a word at a time. Its loops are written with the vector extensions of GCC
// and Clang, with plain forms for a compiler without them (words_plain.h), and built for
// processors with AVX2 too where clones.h says, the base line then eight lanes a vector.
#include <array>
#include <bit>
#include <cstring>

#include "gen/bits/bit_words.h"
#include "gen/kernels/clones.h"
#include "gen/kernels/kernel.h"
#include "gen/kernels/generic/generic_flips.h"
#include "gen/kernels/generic/scalar.h"
#include "gen/kernels/generic/vectors.h"

namespace rotxor {

namespace {
namespace words {

using words_plain::expand_plain;

#if defined(__GNUC__)
using Pairs = uint16_t __attribute__((vector_size(16)));
using Bytes = unsigned char __attribute__((vector_size(16)));
using TwoWords = uint64_t __attribute__((vector_size(16)));

ROTXOR_CLONED void draw_words(uint64_t* words, size_t count, uint32_t start,
                              const StateInterval& is_one) {
#if ROTXOR_CLONES_BUILT
  // Eight lanes a vector where the processor has AVX2.
  if (__builtin_cpu_supports("avx2"))
    return words_vectors::draw_words_in<8>(words, count, start, is_one);
#endif
  words_vectors::draw_words_in<4>(words, count, start, is_one);
}

// Sixteen characters at once: byte k of a word spread to eight bytes, each tested on its
// own bit. The word's bytes go into the vector from the lowest, whatever the byte order.
ROTXOR_CLONED void expand(const uint64_t* words, size_t first_bit, size_t count, char* out) {
  using Lanes = words_vectors::VectorsOf<4>::Lanes;
  const Bytes bit = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  size_t done = 0;
  for (; count - done >= 64; done += 64) {
    uint64_t word = words[(first_bit + done) / 64];
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const auto bytes = (Bytes)TwoWords{word, 0};
    const auto pairs = (Pairs)__builtin_shufflevector(bytes, bytes, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5,
                                                      5, 6, 6, 7, 7);
    const Lanes quads[] = {(Lanes)__builtin_shufflevector(pairs, pairs, 0, 0, 1, 1, 2, 2, 3, 3),
                           (Lanes)__builtin_shufflevector(pairs, pairs, 4, 4, 5, 5, 6, 6, 7, 7)};
#pragma GCC unroll 4
    for (size_t k = 0; k < 4; ++k) {
      const auto q = quads[k / 2];
      const auto eight = (Bytes)(k % 2 ? __builtin_shufflevector(q, q, 2, 2, 3, 3)
                                       : __builtin_shufflevector(q, q, 0, 0, 1, 1));
      const Bytes chars = '0' - (Bytes)((eight & bit) == bit);
      std::memcpy(out + done + 16 * k, &chars, sizeof chars);
    }
  }
  expand_plain(words, first_bit + done, count - done, out + done);
}

// Words of x from windows of s at qa and qb on that stay inside the line, a vector of
// words at a time: a window is the words at and after q / 64, shifted by q % 64, the word
// after in two steps, so that a window at a word's start shifts none of it in.
ROTXOR_CLONED void xor_windows(uint64_t* x, const uint64_t* s, uint64_t qa, uint64_t qb,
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
  bit_words::xor_plain_windows(x + k, s, qa + 64 * k, qb + 64 * k, count - k);
}

#else
constexpr auto draw_words = words_plain::draw_words_plain;
constexpr auto xor_windows = bit_words::xor_plain_windows;
constexpr auto expand = expand_plain;
#endif

constexpr Kernel kernel{"words",
                        CpuFeatures{},
                        bit_words::fill_base_line<draw_words>,
                        bit_words::xor_rotations_in_runs<xor_windows>,
                        apply_words_flips,
                        expand};

}  // namespace words
}  // namespace

const Kernel* words_kernel() { return &words::kernel; }

}  // namespace rotxor
