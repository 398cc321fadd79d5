// Buckets whose bookkeeping cannot be had, though their memory can: the flips are made all
// the same, toggled as drawn.
#include <gtest/gtest.h>

#include <vector>

#include "gen/case/bit_text.h"
#include "gen/flips/apply.h"
#include "gen/flips/buckets.h"
#include "gen/flips/draws.h"
#include "gen/kernels/kernel.h"
#include "tests/allocation/refused_allocation.h"
#include "tests/support/portable_kernel.h"
#include "tests/support/scalar_draws.h"
#include "tests/support/zeroed_line.h"

namespace rotxor {
namespace {

// Makes one run of flips on a zeroed line and hands back its words, with the source's end state in
// `state`. Both paths start from seed 7 with three workers, so only the way of flipping can make
// two results differ.
std::vector<uint64_t> flipped(uint32_t n, uint32_t count, bool buckets, uint32_t& state) {
  BitText line = zeroed_line(static_cast<int32_t>(n));
  RandomSource source;
  source.seed(7);
  Workers three(3);
  three.count_for(3);  // the threads start before allocations are refused
  {
    const testing::RefusedAllocations refused;
    if (buckets) {
      flips::apply_plan<flip_draws::ScalarDraws>(
          flips::Buckets{.sets = 3}, line.words(), n, source, count, three, nullptr,
          flip_buckets::apply_flips<flip_draws::ScalarDraws>);
    } else {
      portable_kernel().apply_flips(line.words(), n, source, count, flips::AsDrawn{}, three,
                                    nullptr);
    }
  }
  // Read and copied after the block, since the returned vector allocates and would throw while
  // allocations are refused.
  state = source.state();
  return {line.words(), line.words() + line.word_count()};
}

TEST(FlipPlans, BucketsWhoseBookkeepingCannotBeHadAreToggledAsDrawn) {
  // 250001 draws over 100003 positions must hit some twice, so repeats have to cancel alike on
  // both paths.
  for (const uint32_t count : {65u, 250001u}) {
    uint32_t state = 0;
    uint32_t expected_state = 0;
    const auto expected = flipped(100003, count, false, expected_state);
    EXPECT_EQ(flipped(100003, count, true, state), expected) << count;
    // Equal states mean that the fallback drew no more and no fewer numbers than the plain path.
    EXPECT_EQ(state, expected_state) << count;
  }
}

}  // namespace
}  // namespace rotxor
