#include "gen/kernels/state_interval.h"

#include "gen/ceil_div.h"

namespace rotxor {

namespace {

constexpr std::uint64_t state_count = std::uint64_t{1} << 32;

// The smallest state whose draw, read unsigned, is at least `value`; 2^32 when none is.
std::uint64_t first_state_reaching(std::uint32_t range, std::uint64_t value) {
  std::uint64_t low = 0;
  std::uint64_t high = state_count;
  while (low < high) {
    const std::uint64_t middle = low + (high - low) / 2;
    const std::uint64_t drawn = (std::uint64_t{range} * middle) >> 32;
    if (drawn >= value) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

}  // namespace

StateInterval StateInterval::drawing_below(std::int32_t range, std::int32_t ones_below) {
  const auto unsigned_range = static_cast<std::uint32_t>(range);
  // A draw read as signed is below ones_below when, read unsigned, it lies in
  // [0, ones_below) or [2^31, 2^32) for ones_below >= 0, and in [2^31, 2^32 + ones_below)
  // otherwise. Either way that is one interval of states, possibly wrapping around.
  const std::uint64_t negative_from = first_state_reaching(unsigned_range, std::uint64_t{1} << 31);
  if (ones_below >= 0) {
    const std::uint64_t below_until =
        first_state_reaching(unsigned_range, static_cast<std::uint64_t>(ones_below));
    return {static_cast<std::uint32_t>(negative_from), state_count - negative_from + below_until};
  }
  const std::uint64_t negative_until = first_state_reaching(
      unsigned_range, state_count - static_cast<std::uint64_t>(-std::int64_t{ones_below}));
  return {static_cast<std::uint32_t>(negative_from), negative_until - negative_from};
}

StateInterval StateInterval::drawing_into(std::uint32_t n, std::uint32_t first,
                                          std::uint32_t length) {
  // The least state whose draw is at least p.
  const auto least = [n](std::uint64_t p) { return ceil_div(p << 32, n); };
  const std::uint64_t low = least(first);
  return {static_cast<std::uint32_t>(low), least(std::uint64_t{first} + length) - low};
}

}  // namespace rotxor
