#include "gen/flips/state_interval.h"

#include <algorithm>

#include "gen/bits/ceil_div.h"

namespace rotxor {

namespace {

constexpr uint64_t state_count = uint64_t{1} << 32;

// The smallest state whose draw of `range`, read unsigned, is at least `value`; 2^32 where
// none is. A state s draws range * s / 2^32, rounded down.
uint64_t first_state_reaching(uint32_t range, uint64_t value) {
  if (range == 0) return value == 0 ? 0 : state_count;
  return std::min(ceil_div(value << 32, range), state_count);
}

}  // namespace

StateInterval StateInterval::drawing_below(int32_t range, int32_t ones_below) {
  const auto unsigned_range = static_cast<uint32_t>(range);
  // A draw read as signed is below ones_below when, read unsigned, it lies in
  // [0, ones_below) or [2^31, 2^32) for ones_below >= 0, and in [2^31, 2^32 + ones_below)
  // otherwise. Either way that is one interval of states, possibly wrapping around.
  const uint64_t negative_from = first_state_reaching(unsigned_range, uint64_t{1} << 31);
  if (ones_below >= 0) {
    const uint64_t below_until =
        first_state_reaching(unsigned_range, static_cast<uint64_t>(ones_below));
    return {static_cast<uint32_t>(negative_from), state_count - negative_from + below_until};
  }
  const uint64_t negative_until = first_state_reaching(
      unsigned_range, state_count - static_cast<uint64_t>(-int64_t{ones_below}));
  return {static_cast<uint32_t>(negative_from), negative_until - negative_from};
}

StateInterval StateInterval::drawing_into(uint32_t n, uint32_t first, uint32_t length) {
  const uint64_t low = first_state_reaching(n, first);
  return {static_cast<uint32_t>(low), first_state_reaching(n, uint64_t{first} + length) - low};
}

}  // namespace rotxor
