// The plain form of a kernel's Draws (gen/flips/draws.h), one draw after another, against
// which the fast ones are tested.
#pragma once

#include <cstdint>

#include "gen/flips/draws.h"
#include "gen/flips/state_interval.h"
#include "rotxor/random_source.h"

namespace rotxor::flip_draws {

class ScalarDraws {
 public:
  explicit ScalarDraws(uint32_t n) : n_(n) {}
  void start(uint32_t state) { state_ = state; }
  void next(uint32_t* positions, unsigned count) {
    for (unsigned k = 0; k < count; ++k) positions[k] = position_of(state_ = lcg_step(state_), n_);
  }
  unsigned next_in(const StateInterval& span, uint32_t* positions, unsigned count) {
    unsigned size = 0;
    for (unsigned k = 0; k < count; ++k) {
      state_ = lcg_step(state_);
      if (span.contains(state_)) positions[size++] = position_of(state_, n_);
    }
    return size;
  }

 private:
  uint32_t n_;
  uint32_t state_ = 0;
};

}  // namespace rotxor::flip_draws
