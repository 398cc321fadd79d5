// The fast kernel for processors with AVX2: eight vectors of eight generator lanes draw a
// word of the base line at a time, and 32 characters come from 32 bits in a few steps.
#include "gen/fast_kernels.h"

#ifdef ROTXOR_HAVE_AVX2_KERNEL

#include <immintrin.h>

#include <cstring>

#include "gen/base_predicate.h"
#include "gen/bit_words.h"

#define ROTXOR_AVX2 __attribute__((target("avx2")))

namespace rotxor {

namespace {

using bit_words::lane_states;

// Lane j of vector v draws bit 8v + j of every word.
ROTXOR_AVX2 void draw_words(std::uint64_t* words, std::size_t count, std::uint32_t start,
                            const BasePredicate& is_one) {
  const auto initial = lane_states<64>(start);
  __m256i state[8];
  for (std::size_t v = 0; v < 8; ++v) {
    state[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(initial.data() + 8 * v));
  }
  constexpr LcgStep word_step = lcg_steps(64);
  const __m256i multiplier = _mm256_set1_epi32(static_cast<int>(word_step.multiplier));
  const __m256i increment = _mm256_set1_epi32(static_cast<int>(word_step.increment));
  const __m256i low = _mm256_set1_epi32(static_cast<int>(is_one.low));
  // An unsigned x < size, as a signed compare of both moved by 2^31.
  const __m256i bias = _mm256_set1_epi32(INT32_MIN);
  const __m256i limit =
      _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(is_one.size) ^ 0x80000000u));
  for (std::size_t w = 0; w < count; ++w) {
    std::uint64_t word = 0;
    for (int v = 0; v < 8; ++v) {
      const __m256i moved = _mm256_xor_si256(_mm256_sub_epi32(state[v], low), bias);
      const __m256i ones = _mm256_cmpgt_epi32(limit, moved);
      const auto mask = static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(ones)));
      word |= std::uint64_t{mask} << (8 * v);
      state[v] = _mm256_add_epi32(_mm256_mullo_epi32(state[v], multiplier), increment);
    }
    words[w] = word;
  }
}

void fill_base(std::uint64_t* words, std::uint32_t n, RandomSource& source, std::int32_t range,
               std::int32_t ones_below) {
  bit_words::fill_base_line(words, n, source, range, ones_below, draw_words);
}

// The positions of eight draws of range n, from eight lanes of states.
ROTXOR_AVX2 inline __m256i scale_lanes(__m256i state, __m256i range) {
  const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(state, range), 32);
  const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(state, 32), range);
  return _mm256_blend_epi32(even, odd, 0xAA);
}

ROTXOR_AVX2 void apply_flips(std::uint64_t* words, std::uint32_t n, RandomSource& source,
                             std::uint32_t count) {
  // Positions are drawn a batch ahead of the toggles, so that the toggles' cache misses
  // overlap each other instead of waiting behind the draws.
  constexpr std::size_t lanes = 32;
  constexpr std::uint32_t batch = 4096;
  constexpr LcgStep lanes_step = lcg_steps(lanes);
  const auto initial = lane_states<lanes>(source.state());
  __m256i state[lanes / 8];
  for (std::size_t v = 0; v < lanes / 8; ++v) {
    state[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(initial.data() + 8 * v));
  }
  const __m256i multiplier = _mm256_set1_epi32(static_cast<int>(lanes_step.multiplier));
  const __m256i increment = _mm256_set1_epi32(static_cast<int>(lanes_step.increment));
  const __m256i range = _mm256_set1_epi64x(n);
  alignas(32) std::uint32_t index[batch];
  std::uint32_t done = 0;
  for (; count - done >= batch; done += batch) {
    for (std::size_t at = 0; at < batch; at += lanes) {
      for (std::size_t v = 0; v < lanes / 8; ++v) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(index + at + 8 * v),
                           scale_lanes(state[v], range));
        state[v] = _mm256_add_epi32(_mm256_mullo_epi32(state[v], multiplier), increment);
      }
    }
    // Each word is asked for a little ahead of its toggle, so that many misses overlap.
    constexpr std::uint32_t ahead = 32;
    std::uint32_t k = 0;
    for (; k + ahead < batch; ++k) {
      _mm_prefetch(reinterpret_cast<const char*>(words + index[k + ahead] / 64), _MM_HINT_T0);
      bit_words::toggle(words, index[k]);
    }
    for (; k < batch; ++k) bit_words::toggle(words, index[k]);
  }
  source.set_state(lcg_steps(done)(source.state()));
  const auto signed_range = static_cast<std::int32_t>(n);
  for (; done < count; ++done) {
    bit_words::toggle(words, static_cast<std::uint32_t>(source.draw(signed_range)));
  }
}

ROTXOR_AVX2 void expand(const std::uint64_t* words, std::size_t first_bit, std::size_t count,
                        char* out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(words + first_bit / 64);
  // Byte k of the 32 bits goes to characters 8k .. 8k + 7, one bit each.
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                          2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
  const __m256i zero_char = _mm256_set1_epi8('0');
  std::size_t done = 0;
  for (; count - done >= 32; done += 32) {
    std::uint32_t bits;
    std::memcpy(&bits, bytes + done / 8, sizeof bits);
    const __m256i spread_bits = _mm256_and_si256(
        _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)), spread), bit);
    const __m256i set = _mm256_cmpeq_epi8(spread_bits, bit);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), _mm256_sub_epi8(zero_char, set));
  }
  for (; done < count; ++done) out[done] = (bytes[done / 8] >> (done % 8)) & 1 ? '1' : '0';
}

void xor_rotations(std::uint64_t* x, const std::uint64_t* s, std::uint32_t n, std::uint32_t shift_a,
                   std::uint32_t shift_b) {
  bit_words::xor_rotations(x, s, n, shift_a, shift_b);
}

constexpr Kernel avx2_kernel_value{"avx2", fill_base, xor_rotations, apply_flips, expand};

}  // namespace

const Kernel& avx2_kernel() { return avx2_kernel_value; }

}  // namespace rotxor

#endif
