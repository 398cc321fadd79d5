// Flip positions drawn in independent lanes of the generator that jump ahead together, over
// arrays of lanes that compilers vectorize: the generic kernel's Draws (flips/draws.h), built
// for each of its builds (generic_draws.h). A span's draws are picked without a branch: each
// draw's state is stored at the end of the kept ones, which moves on only where the state
// lies in its span (keep_inside), or, in a build for AVX2, the kept states of eight lanes
// moved to their front by one shuffle (keep_inside_shuffled); they become positions
// afterwards, a block at a time.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "gen/bits/bit_words.h"
#include "gen/flips/draws.h"
#include "gen/flips/state_interval.h"
#include "gen/kernels/avx2_target.h"
#include "gen/kernels/inlined.h"
#include "gen/kernels/selected_lanes.h"
#include "rotxor/random_source.h"

namespace rotxor::flip_draws {

// A batch moves every lane on alike.
inline constexpr size_t lanes = 32;
static_assert(batch % lanes == 0);
using LaneStates = std::array<uint32_t, lanes>;

ROTXOR_INLINED void step(LaneStates& state) {
  constexpr LcgStep lanes_step = lcg_steps(lanes);
  for (uint32_t& lane : state) lane = lanes_step(lane);
}

// The states of the next `count` draws that lie in a span, `low` and `last` (state -
// low <= last, unsigned), stored in order; returns how many. The lanes are a copy: a store
// may alias them.
ROTXOR_INLINED unsigned keep_inside(LaneStates& home, uint32_t low, uint32_t last, uint32_t* kept,
                                    unsigned count) {
  auto state = home;
  unsigned size = 0;
  for (unsigned at = 0; at < count; at += lanes) {
    std::array<uint32_t, lanes> inside;
    for (size_t j = 0; j < lanes; ++j) inside[j] = state[j] - low <= last;
#pragma GCC unroll 32
    for (size_t j = 0; j < lanes; ++j) {
      kept[size] = state[j];
      size += inside[j];
    }
    step(state);
  }
  home = state;
  return size;
}

#if ROTXOR_AVX2_BUILT
// Not inlined: a batch's call costs nothing beside it, and code of any target may make it.
ROTXOR_TARGET_AVX2 inline unsigned keep_inside_shuffled(LaneStates& home, uint32_t low,
                                                        uint32_t last, uint32_t* kept,
                                                        unsigned count) {
  using Eight = uint32_t __attribute__((vector_size(32)));
  using Signed = int __attribute__((vector_size(32)));
  constexpr LcgStep lanes_step = lcg_steps(lanes);
  Eight state[lanes / 8];
  for (size_t v = 0; v < lanes / 8; ++v) __builtin_memcpy(&state[v], &home[8 * v], sizeof state[v]);
  unsigned size = 0;
  for (unsigned at = 0; at < count; at += lanes) {
    // Bit j of byte v: lane j of vector v is inside.
    Eight mask = {};
#pragma GCC unroll 4
    for (size_t v = 0; v < lanes / 8; ++v) {
      mask |= (Eight)(state[v] - low <= last) & (Eight{1, 2, 4, 8, 16, 32, 64, 128} << 8 * v);
    }
    unsigned all = 0;
    for (size_t j = 0; j < 8; ++j) all |= mask[j];
#pragma GCC unroll 4
    for (size_t v = 0; v < lanes / 8; ++v) {
      const unsigned selected = all >> 8 * v & 255;
      Eight order;
      __builtin_memcpy(&order, selected_lanes.lanes[selected], sizeof order);
      // AVX2's vpermd, the builtin that GCC's and Clang's _mm256_permutevar8x32_epi32 is.
      const Eight inside = (Eight)__builtin_ia32_permvarsi256((Signed)state[v], (Signed)order);
      __builtin_memcpy(kept + size, &inside, sizeof inside);
      size += static_cast<unsigned>(std::popcount(selected));
      state[v] = state[v] * lanes_step.multiplier + lanes_step.increment;
    }
  }
  for (size_t v = 0; v < lanes / 8; ++v) __builtin_memcpy(&home[8 * v], &state[v], sizeof state[v]);
  return size;
}
#else
constexpr auto keep_inside_shuffled = keep_inside;
#endif

// Of the next `count` draws, the positions of those whose states lie in `span`, packed in
// order, kept by keep_inside_shuffled or keep_inside; returns how many.
template <bool Shuffled>
ROTXOR_INLINED unsigned next_positions_kept(LaneStates& home, uint32_t n, const StateInterval& span,
                                            uint32_t* positions, unsigned count) {
  if (span.empty()) {
    for (uint32_t& lane : home) lane = lcg_steps(count)(lane);
    return 0;
  }
  // state - low <= last, unsigned, for a span of 1 to 2^32 states.
  const auto last = static_cast<uint32_t>(span.size - 1);
  const unsigned size = Shuffled ? keep_inside_shuffled(home, span.low, last, positions, count)
                                 : keep_inside(home, span.low, last, positions, count);
  unsigned k = 0;
  for (; k + 8 <= size; k += 8) {
    for (unsigned j = k; j < k + 8; ++j) positions[j] = position_of(positions[j], n);
  }
  for (; k < size; ++k) positions[k] = position_of(positions[k], n);
  return size;
}

// The draws of a line of n positions; a span's kept by the shuffle where `Shuffled` says.
template <bool Shuffled>
class LaneDraws {
 public:
  explicit LaneDraws(uint32_t n) : n_(n) {}
  void start(uint32_t state) { state_ = bit_words::lane_states<lanes>(state); }

  ROTXOR_INLINED void next(uint32_t* positions, unsigned count) {
    // The lanes and n are copied out of the object: a store of a position may alias either.
    const uint32_t n = n_;
    auto state = state_;
    for (unsigned at = 0; at < count; at += lanes) {
      for (size_t j = 0; j < lanes; ++j) positions[at + j] = position_of(state[j], n);
      step(state);
    }
    state_ = state;
  }

  ROTXOR_INLINED unsigned next_in(const StateInterval& span, uint32_t* positions, unsigned count) {
    return next_positions_kept<Shuffled>(state_, n_, span, positions, count);
  }

 private:
  uint32_t n_;
  LaneStates state_{};
};

}  // namespace rotxor::flip_draws
