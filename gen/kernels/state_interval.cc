#include "gen/kernels/state_interval.h"

#include "gen/ceil_div.h"

namespace rotxor {

namespace {

constexpr uint64_t state_count = uint64_t{1} << 32;

// The smallest state whose draw, read unsigned, is at least `value`; 2^32 when none is.
uint64_t first_state_reaching(uint32_t range, uint64_t value) {
  uint64_t low = 0;
  uint64_t high = state_count;
  while (low < high) {
    const uint64_t middle = low + (high - low) / 2;
    const uint64_t drawn = (uint64_t{range} * middle) >> 32;
    if (drawn >= value) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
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
  // The least state whose draw is at least p.
  const auto least = [n](uint64_t p) { return ceil_div(p << 32, n); };
  const uint64_t low = least(first);
  return {static_cast<uint32_t>(low), least(uint64_t{first} + length) - low};
}

}  // namespace rotxor
