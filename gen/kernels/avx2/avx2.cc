// The fast kernel for processors with AVX2: eight vectors of eight generator lanes draw a
// word of the base line at a time, flips are drawn in 32 lanes that jump ahead together
// (their plan, as for every kernel, is flips/plan.h's), and 32 characters come from 32 bits in a
// few steps. Built on x86-64 with its own target attribute, so that the program still runs
// on any x86-64.
#include <algorithm>
#include <cstring>

#include "gen/bits/bit_words.h"
#include "gen/flips/apply.h"
#include "gen/flips/batch_draws.h"
#include "gen/flips/buckets.h"
#include "gen/flips/draws.h"
#include "gen/flips/state_interval.h"
#include "gen/kernels/avx2/avx2.h"
#include "gen/kernels/avx2/avx2_draws.h"
#include "gen/kernels/avx2_target.h"
#include "gen/kernels/cpu_features.h"
#include "gen/kernels/kernel.h"
#include "gen/kernels/kernel_parts.h"
#include "gen/kernels/selected_lanes.h"

#if ROTXOR_AVX2_BUILT

#include <immintrin.h>

#define ROTXOR_AVX2 ROTXOR_TARGET_AVX2

namespace rotxor {

namespace {
namespace avx2 {

// What the target attribute below builds for, as the processor must have it.
constexpr CpuFeatures required = cpu_feature::avx2 | cpu_feature::bmi2 | cpu_feature::popcnt;

using bit_words::lane_states;

// Eight compares of eight lanes packed into bytes come out in the order a0-a3 b0-b3 c0-c3
// d0-d3 a4-a7 b4-b7 c4-c7 d4-d7 for each half of a word; so lane j of vector r of a half
// draws this bit of it.
constexpr unsigned packed_bit(unsigned r, unsigned j) {
  return j < 4 ? 4 * r + j : 16 + 4 * r + (j - 4);
}

// The bits of 32 compares of all ones or zeros, in the order above.
ROTXOR_AVX2 inline uint32_t packed_mask(__m256i a, __m256i b, __m256i c, __m256i d) {
  const __m256i bytes = _mm256_packs_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
  return static_cast<uint32_t>(_mm256_movemask_epi8(bytes));
}

// Each lane draws one bit of every word. A lane holds its state less `offset`, which moves
// the states of a "1" onto the signed numbers below `limit`, so that one compare tells the
// bit; the lane's steps move on in the same terms.
ROTXOR_AVX2 void draw_words(uint64_t* words, size_t count, uint32_t start,
                            const StateInterval& is_one) {
  const auto initial = lane_states<64>(start);
  const uint32_t offset = is_one.low ^ 0x80000000u;
  __m256i lanes[8];
  for (unsigned v = 0; v < 8; ++v) {
    alignas(32) uint32_t moved[8];
    for (unsigned j = 0; j < 8; ++j)
      moved[j] = initial[32 * (v / 4) + packed_bit(v % 4, j)] - offset;
    lanes[v] = _mm256_load_si256(reinterpret_cast<const __m256i*>(moved));
  }
  constexpr LcgStep word_step = lcg_steps(64);
  const __m256i multiplier = _mm256_set1_epi32(static_cast<int>(word_step.multiplier));
  const __m256i increment = _mm256_set1_epi32(
      static_cast<int>(word_step.multiplier * offset + word_step.increment - offset));
  const __m256i limit =
      _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(is_one.size) ^ 0x80000000u));
  for (size_t w = 0; w < count; ++w) {
    __m256i ones[8];
#pragma GCC unroll 8
    for (unsigned v = 0; v < 8; ++v) {
      ones[v] = _mm256_cmpgt_epi32(limit, lanes[v]);
      lanes[v] = _mm256_add_epi32(_mm256_mullo_epi32(lanes[v], multiplier), increment);
    }
    words[w] = packed_mask(ones[0], ones[1], ones[2], ones[3]) |
               uint64_t{packed_mask(ones[4], ones[5], ones[6], ones[7])} << 32;
  }
}

// The positions of eight draws of range n, from eight lanes of states.
ROTXOR_AVX2 inline __m256i scale_lanes(__m256i state, __m256i range) {
  const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(state, range), 32);
  const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(state, 32), range);
  return _mm256_blend_epi32(even, odd, 0xAA);
}

// Flip positions are drawn 32 lanes of the generator at once.
constexpr size_t flip_lanes = 32;

class FlipDraws {
 public:
  ROTXOR_AVX2 explicit FlipDraws(uint32_t n) {
    constexpr LcgStep lanes_step = lcg_steps(flip_lanes);
    multiplier_ = _mm256_set1_epi32(static_cast<int>(lanes_step.multiplier));
    increment_ = _mm256_set1_epi32(static_cast<int>(lanes_step.increment));
    range_ = _mm256_set1_epi64x(n);
  }

  // The next draw moves on from `state`.
  ROTXOR_AVX2 void start(uint32_t state) {
    const auto initial = lane_states<flip_lanes>(state);
    for (size_t v = 0; v < flip_lanes / 8; ++v) {
      state_[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(initial.data() + 8 * v));
    }
  }

  // The positions of the next `count` draws, in order.
  ROTXOR_AVX2 void next(uint32_t* positions, unsigned count) {
    HeldLanes lanes(state_);
    for (size_t at = 0; at < count; at += flip_lanes) {
#pragma GCC unroll 4
      for (size_t v = 0; v < flip_lanes / 8; ++v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(positions + at + 8 * v),
                            scale_lanes(lanes.state[v], range_));
        lanes.state[v] = step(lanes.state[v]);
      }
    }
  }

  // Of the next `count` draws, the positions whose states lie in `span`, in order, packed
  // at the start of `positions`; returns how many.
  ROTXOR_AVX2 unsigned next_in(const StateInterval& span, uint32_t* positions, unsigned count) {
    // A compare below tells at most 2^32 - 1 states in.
    if (span.whole()) {
      next(positions, count);
      return count;
    }
    const __m256i bias = _mm256_set1_epi32(INT32_MIN);
    const __m256i low = _mm256_set1_epi32(static_cast<int>(span.low));
    const __m256i limit =
        _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(span.size) ^ 0x80000000u));
    HeldLanes lanes(state_);
    unsigned size = 0;
    for (size_t at = 0; at < count; at += flip_lanes) {
#pragma GCC unroll 4
      for (size_t v = 0; v < flip_lanes / 8; ++v) {
        // state - low < span.size, unsigned.
        const __m256i inside = _mm256_cmpgt_epi32(
            limit, _mm256_xor_si256(_mm256_sub_epi32(lanes.state[v], low), bias));
        const auto mask = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(inside)));
        const __m256i order =
            _mm256_load_si256(reinterpret_cast<const __m256i*>(selected_lanes.lanes[mask]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(positions + size),
                            _mm256_permutevar8x32_epi32(lanes.state[v], order));
        size += static_cast<unsigned>(__builtin_popcount(mask));
        lanes.state[v] = step(lanes.state[v]);
      }
    }
    for (unsigned k = 0; k < size; k += 8) {
      auto* states = reinterpret_cast<__m256i*>(positions + k);
      _mm256_storeu_si256(states, scale_lanes(_mm256_loadu_si256(states), range_));
    }
    return size;
  }

 private:
  // The lanes, copied out of the object for one batch and back after it: stores of
  // positions may alias any vector, and would otherwise send every step through memory.
  struct HeldLanes {
    ROTXOR_AVX2 explicit HeldLanes(__m256i (&home)[flip_lanes / 8]) : home_(home) {
      for (size_t v = 0; v < flip_lanes / 8; ++v) state[v] = home[v];
    }
    ROTXOR_AVX2 ~HeldLanes() {
      for (size_t v = 0; v < flip_lanes / 8; ++v) home_[v] = state[v];
    }
    HeldLanes(const HeldLanes&) = delete;
    HeldLanes& operator=(const HeldLanes&) = delete;

    __m256i state[flip_lanes / 8];

   private:
    __m256i (&home_)[flip_lanes / 8];
  };

  ROTXOR_AVX2 __m256i step(__m256i state) const {
    return _mm256_add_epi32(_mm256_mullo_epi32(state, multiplier_), increment_);
  }

  __m256i state_[flip_lanes / 8];
  __m256i multiplier_, increment_, range_;
};

void apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                 const flips::FlipPlan& plan, Workers& workers, flips::FlipProgress* progress) {
  flips::apply_plan<FlipDraws>(plan, words, n, source, count, workers, progress,
                               flip_buckets::apply_flips<FlipDraws>);
}

ROTXOR_AVX2 void expand(const uint64_t* words, size_t first_bit, size_t count, char* out) {
  // Bytes of the words in memory order: x86 is little-endian, so byte k holds bits 8k ..
  // 8k + 7.
  const auto* bytes = reinterpret_cast<const unsigned char*>(words + first_bit / 64);
  // Byte k of the 32 bits goes to characters 8k .. 8k + 7, one bit each.
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                          2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
  const __m256i zero_char = _mm256_set1_epi8('0');
  size_t done = 0;
  for (; count - done >= 32; done += 32) {
    uint32_t bits;
    std::memcpy(&bits, bytes + done / 8, sizeof bits);
    const __m256i spread_bits = _mm256_and_si256(
        _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)), spread), bit);
    const __m256i set = _mm256_cmpeq_epi8(spread_bits, bit);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), _mm256_sub_epi8(zero_char, set));
  }
  for (; done < count; ++done) out[done] = (bytes[done / 8] >> (done % 8)) & 1 ? '1' : '0';
}

ROTXOR_AVX2 inline __m256i load_words(const uint64_t* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Four words at a time from windows that stay inside the line: a window is the words at
// and after q / 64, shifted by q % 64 (a shift by 64 gives 0, as a window at a word's
// start needs).
ROTXOR_AVX2 void xor_inner_windows(uint64_t* x, const uint64_t* s, uint64_t qa, uint64_t qb,
                                   size_t count) {
  const uint64_t* a = s + qa / 64;
  const uint64_t* b = s + qb / 64;
  const __m128i a_right = _mm_cvtsi64_si128(static_cast<long long>(qa % 64));
  const __m128i a_left = _mm_cvtsi64_si128(static_cast<long long>(64 - qa % 64));
  const __m128i b_right = _mm_cvtsi64_si128(static_cast<long long>(qb % 64));
  const __m128i b_left = _mm_cvtsi64_si128(static_cast<long long>(64 - qb % 64));
  size_t k = 0;
  for (; k + 4 <= count; k += 4) {
    const __m256i wa = _mm256_or_si256(_mm256_srl_epi64(load_words(a + k), a_right),
                                       _mm256_sll_epi64(load_words(a + k + 1), a_left));
    const __m256i wb = _mm256_or_si256(_mm256_srl_epi64(load_words(b + k), b_right),
                                       _mm256_sll_epi64(load_words(b + k + 1), b_left));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(x + k), _mm256_xor_si256(wa, wb));
  }
  bit_words::xor_inner_windows(x + k, s, qa + 64 * k, qb + 64 * k, count - k);
}

// Draws a line so fast that a long line is better drawn three times where the output needs
// it than kept in fresh memory.
constexpr Kernel kernel{"avx2",
                        required,
                        kernel_parts::fill_base_line<draw_words>,
                        kernel_parts::xor_rotations_in_runs<xor_inner_windows>,
                        apply_flips,
                        expand,
                        true,
                        true};

}  // namespace avx2
}  // namespace

const Kernel* avx2_kernel() { return &avx2::kernel; }

// The kernel's flip draws behind a call, for their tests.
flip_draws::MakeDraws avx2_flip_draws() { return flip_draws::make_draws<avx2::FlipDraws>; }

}  // namespace rotxor

#else

namespace rotxor {
const Kernel* avx2_kernel() { return nullptr; }
flip_draws::MakeDraws avx2_flip_draws() { return nullptr; }
}  // namespace rotxor

#endif
