/*
 * Pins the generator's exact sequence, since the same seed has to give the same case. A draw first
 * steps the state, then scales the new state to the range by taking the high 32 bits of their
 * product. From seed 0 the second state is 134775814, and 134775814 * 100 / 2^32 is 3.1, hence the
 * draw of 3. A range of 0 gives 0 but still steps, which the tests use to move the state alone.
 */
#include "rotxor/random_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace rotxor {
namespace {

TEST(RandomSource, StatesAndDrawsFromSeedZero) {
  RandomSource source;
  source.seed(0);
  std::vector<uint32_t> states;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(source.draw(0), 0);
    states.push_back(source.state());
  }
  EXPECT_EQ(states, (std::vector<uint32_t>{1, 134775814, 3698175007}));

  source.seed(0);
  std::vector<int32_t> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(source.draw(100));
  EXPECT_EQ(draws, (std::vector<int32_t>{0, 3, 86, 20, 27}));
}

TEST(RandomSource, SeedIsTheTwosComplementPattern) {
  RandomSource source;
  source.seed(-1);
  EXPECT_EQ(source.state(), 4294967295u);
}

TEST(RandomSource, RangeEdges) {
  RandomSource source;
  source.seed(12345);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(source.draw(1), 0);
    const int32_t half = source.draw(2);
    // Doubling the state moves its top bit into the high half, so a draw of range 2 is that bit.
    EXPECT_EQ(half, static_cast<int32_t>(source.state() >> 31));
    const int32_t ranged = source.draw(INT32_MAX);
    EXPECT_GE(ranged, 0);
    EXPECT_LT(ranged, INT32_MAX);
  }
  source.seed(-1498392781);
  // The range counts as 2^32 - 1, which makes the draw one less than the state: this seed steps to
  // 2147483648.
  EXPECT_EQ(source.draw(-1), 2147483647);
}

TEST(RandomSource, AdvanceEqualsStepping) {
  for (const uint64_t k : {0ull, 1ull, 2ull, 7ull, 63ull, 64ull, 65ull, 1000ull, 123457ull}) {
    RandomSource stepped;
    stepped.seed(-987654321);
    RandomSource advanced = stepped;
    for (uint64_t i = 0; i < k; ++i) stepped.draw(0);
    advanced.advance(k);
    EXPECT_EQ(advanced.state(), stepped.state()) << k;
  }
  // The longest jump a caller makes, 2^32 - 1 draws, is one draw short of the full period;
  // jumps compose.
  for (const uint32_t start : {0u, 99u, 0xFFFFFFFFu}) {
    RandomSource source;
    source.set_state(start);
    source.advance(0xFFFFFFFFull);
    source.draw(0);
    EXPECT_EQ(source.state(), start);
    source.advance(0x89ABCDEFull);
    source.advance(0x76543211ull);  // 2^32 draws in all
    EXPECT_EQ(source.state(), start);
  }
}

}  // namespace
}  // namespace rotxor
