/*
 * Checks that a StateInterval contains a generator state exactly when scale_to_range turns that
 * state into a draw below a bound, or into a slice of a line. Both tests build the interval, take
 * states around it from states_to_try, and compare contains with the draw worked out directly. The
 * seeds are fixed, so a failure repeats.
 */
#include "gen/flips/state_interval.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "rotxor/random_source.h"

namespace rotxor {
namespace {

// States at and around both ends of the interval, the circle's own edges, and random ones.
std::vector<uint32_t> states_to_try(const StateInterval& interval, std::mt19937& random) {
  std::vector<uint32_t> states{0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  for (const uint64_t edge : {uint64_t{interval.low}, interval.low + interval.size}) {
    for (uint32_t d = 0; d < 3; ++d) {
      states.push_back(static_cast<uint32_t>(edge + d));
      // Three states on either side of each edge, wrapping round the circle: edge 0 gives 0, 1 and
      // 2, then 0xFFFFFFFF down to 0xFFFFFFFD.
      states.push_back(static_cast<uint32_t>(edge - d - 1));
    }
  }
  for (int i = 0; i < 200; ++i) states.push_back(static_cast<uint32_t>(random()));
  return states;
}

TEST(StateInterval, DrawingBelowIsTheDrawsCompare) {
  const int32_t values[] = {0,         1,         2,  3,  7,    100,           12345,
                            INT32_MAX, INT32_MIN, -1, -2, -100, INT32_MIN + 1, 1 << 30,
                            -(1 << 30)};
  std::mt19937 random(7);
  // Zero and negative values serve as range and as bound, so the interval must match the compare
  // there too.
  for (const int32_t range : values) {
    for (const int32_t ones_below : values) {
      const StateInterval is_one = StateInterval::drawing_below(range, ones_below);
      for (const uint32_t state : states_to_try(is_one, random)) {
        ASSERT_EQ(is_one.contains(state), scale_to_range(state, range) < ones_below)
            << range << " " << ones_below << " " << state;
      }
    }
  }
}

TEST(StateInterval, DrawingIntoIsTheSlicesDraws) {
  std::mt19937 random(8);
  for (const uint32_t n : {1u, 2u, 3u, 1000u, 70000001u, 2147483647u}) {
    for (const uint32_t first : {0u, 1u, n / 3, n - 1}) {
      for (const uint32_t length : {1u, n / 2, n - first}) {
        // Drops slices that are empty or leave the line: with n = 1, first = 1 is past the end and
        // n / 2 is 0.
        if (first >= n || length == 0 || length > n - first) continue;
        const StateInterval slice = StateInterval::drawing_into(n, first, length);
        for (const uint32_t state : states_to_try(slice, random)) {
          const auto drawn = static_cast<uint32_t>(scale_to_range(state, static_cast<int32_t>(n)));
          // The slice is half open: n = 1000, first = 333 and length = 500 take draws 333 to 832.
          ASSERT_EQ(slice.contains(state), drawn >= first && drawn - first < length)
              << n << " " << first << " " << length << " " << state;
        }
      }
    }
  }
}

}  // namespace
}  // namespace rotxor
