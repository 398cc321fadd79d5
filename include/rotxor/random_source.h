// The generator's only source of randomness: a 32-bit linear congruential generator whose
// sequence, and the way a state maps onto a range, fix every case a seed gives.
#pragma once

#include "rotxor/standard.h"
#if ROTXOR_STANDARD_MET

#include <cstdint>

namespace rotxor {

// One affine map of the state, x -> multiplier * x + increment (mod 2^32). Maps compose,
// so k steps of the generator are again one map, found in O(log k).
struct LcgStep {
  uint32_t multiplier = 1;
  uint32_t increment = 0;

  constexpr uint32_t operator()(uint32_t state) const { return multiplier * state + increment; }
  // This map after `first`.
  constexpr LcgStep after(LcgStep first) const {
    return {multiplier * first.multiplier, multiplier * first.increment + increment};
  }
};

inline constexpr LcgStep lcg_step{0x08088405u, 1u};

// The map of k consecutive steps.
constexpr LcgStep lcg_steps(uint64_t k) {
  LcgStep result{};
  LcgStep power = lcg_step;
  for (; k != 0; k >>= 1) {
    if (k & 1) result = power.after(result);
    power = power.after(power);
  }
  return result;
}

// The draw's mapping of a state onto a range: the upper half of the 64-bit product.
constexpr int32_t scale_to_range(uint32_t state, int32_t range) {
  return static_cast<int32_t>((static_cast<uint64_t>(static_cast<uint32_t>(range)) * state) >> 32);
}

class RandomSource {
 public:
  void seed(int32_t value) { state_ = static_cast<uint32_t>(value); }

  // Advances the state one step, whatever the range, and maps the new state onto it.
  int32_t draw(int32_t range) {
    state_ = lcg_step(state_);
    return scale_to_range(state_, range);
  }

  // Moves on by k draws at once, as k draws would, in O(log k).
  void advance(uint64_t k) { state_ = lcg_steps(k)(state_); }

  uint32_t state() const { return state_; }
  void set_state(uint32_t state) { state_ = state; }

 private:
  uint32_t state_ = 0;
};

}  // namespace rotxor

#endif
