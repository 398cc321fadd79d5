// What every way of flipping shares: flip positions drawn many at a time. A kernel's Draws
// is made from the line's length n; start(state) sets the state before the next draw;
// next(positions, count) gives the positions of the next `count` draws in order;
// next_in(span, positions, count) those of the next `count` draws whose states lie in
// `span`, packed in order, and returns how many. `count` is a multiple of `batch`, and
// `positions` has room for count + 8. ScalarDraws (tests/support/scalar_draws.h) is the plain form.
#pragma once

#include <cstdint>

#include "gen/flips/state_interval.h"
#include "rotxor/random_source.h"

namespace rotxor::flip_draws {

inline constexpr unsigned batch = 64;
// Room for a batch and for one vector a kernel may store past it.
inline constexpr unsigned batch_room = batch + 8;

inline uint32_t position_of(uint32_t state, uint32_t n) {
  return static_cast<uint32_t>((uint64_t{n} * state) >> 32);
}

}  // namespace rotxor::flip_draws
