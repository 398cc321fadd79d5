// Flip positions drawn in independent lanes of the generator that jump ahead together, in
// plain C++ over arrays of lanes that compilers vectorize: the words kernel's Draws
// (flip_draws.h). A part's draws are picked without a branch: each draw's state is stored
// at the end of the kept ones, which moves on only where the state lies in its part; the
// kept states become positions afterwards, a block at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gen/kernels/bit_words.h"
#include "gen/kernels/flip_draws.h"
#include "gen/kernels/state_interval.h"
#include "rotxor/random_source.h"

namespace rotxor::flip_draws {

class LaneDraws {
 public:
  static constexpr std::size_t lanes = 32;
  static_assert(batch % lanes == 0, "a batch moves every lane on alike");

  explicit LaneDraws(std::uint32_t n) : n_(n) {}
  void start(std::uint32_t state) { state_ = bit_words::lane_states<lanes>(state); }

  // The lanes and n are copied out of the object: a store of a position may alias either.
  void next(std::uint32_t* positions, unsigned count) {
    const std::uint32_t n = n_;
    auto state = state_;
    for (unsigned at = 0; at < count; at += lanes) {
      for (std::size_t j = 0; j < lanes; ++j) positions[at + j] = position_of(state[j], n);
      step(state);
    }
    state_ = state;
  }

  unsigned next_in(const StateInterval& part, std::uint32_t* positions, unsigned count) {
    if (part.empty()) {
      for (std::uint32_t& lane : state_) lane = lcg_steps(count)(lane);
      return 0;
    }
    // state - low <= last, unsigned, for a part of 1 to 2^32 states.
    const std::uint32_t n = n_;
    const std::uint32_t low = part.low;
    const auto last = static_cast<std::uint32_t>(part.size - 1);
    auto state = state_;
    unsigned size = 0;
    for (unsigned at = 0; at < count; at += lanes) {
      std::array<std::uint32_t, lanes> inside;
      for (std::size_t j = 0; j < lanes; ++j) inside[j] = state[j] - low <= last;
#pragma GCC unroll 32
      for (std::size_t j = 0; j < lanes; ++j) {
        positions[size] = state[j];
        size += inside[j];
      }
      step(state);
    }
    state_ = state;
    unsigned k = 0;
    for (; k + 8 <= size; k += 8) {
      for (unsigned j = k; j < k + 8; ++j) positions[j] = position_of(positions[j], n);
    }
    for (; k < size; ++k) positions[k] = position_of(positions[k], n);
    return size;
  }

 private:
  static void step(std::array<std::uint32_t, lanes>& state) {
    constexpr LcgStep lanes_step = lcg_steps(lanes);
    for (std::uint32_t& lane : state) lane = lanes_step(lane);
  }

  std::uint32_t n_;
  std::array<std::uint32_t, lanes> state_{};
};

}  // namespace rotxor::flip_draws
