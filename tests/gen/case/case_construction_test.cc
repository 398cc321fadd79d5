/*
 * Builds cases with build_case, directly or through built_case, and holds them to stored lines or
 * to the slower path of a separate reference model. The same values must give the same lines and
 * the same failure however the lines are held and however many workers share them. The last test
 * passes its own LineFinal to build_case and checks the order in which the construction announces
 * flips, finished lines and a withdrawal.
 */
#include "gen/case/case_construction.h"
#include "gen/case/line_holding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>

#include "rotxor/errors.h"
#include "tests/support/case_result.h"
#include "tests/support/known_cases.h"

namespace rotxor {
namespace {

using testing::built_case;
using testing::reference_case;

const CaseOptions kept = CaseOptions::for_kernel(portable_kernel());

// The expected lines are stored ones, so a mistake made alike in the construction and in the
// reference model would still show here.
TEST(BuildCase, KnownCases) {
  for (const testing::KnownCase& c : testing::known_cases) {
    const testing::CaseResult result = built_case(c.values, default_case_options());
    EXPECT_EQ(result.difference, c.difference) << c.values;
    EXPECT_EQ(result.base, c.base) << c.values;
  }
}

TEST(BuildCase, FailuresInTheirOrderWhicheverWayTheLinesAreHeld) {
  // seed(-1498392781) makes the first draw(-1) return 2147483647, so adding 1 overflows.
  const struct {
    // In order: length, ones_below, draw_range, start_a, start_b, diff_flips, base_flips, seed. Of
    // the two rows with length -1, the first reaches the overflowing draw through its flip, as
    // both starts are given; the second asks for no flips and reaches it through the start of 0.
    RunValues values;
    const char* failure;
  } cases[] = {
      {{0, 1, 2, 0, 0, 1, 0, 0}, "ERangeError"},
      {{0, 1, 2, 0, 0, 0, 1, 0}, "ERangeError"},
      {{-3, 1, 2, 0, 0, 0, 5, 0}, "ERangeError"},
      {{-1, 1, 2, 5, 5, 1, 0, -1498392781}, "EIntOverflow"},
      {{-1, 1, 2, 0, 5, 0, 0, -1498392781}, "EIntOverflow"},
      {{5, 1, 2, INT32_MIN, 1, 0, 0, 0}, "EIntOverflow"},
      {{5, 1, 2, 1, INT32_MIN, 0, 0, 0}, "EIntOverflow"},
      {{0, 1, 2, INT32_MIN, 1, 1, 0, 0}, "EIntOverflow"},  // the rotation comes before flips
      {{0, 1, 2, 0, 0, 0, 0, 0}, ""},
      {{0, 1, 2, 0, 0, -1, INT32_MIN, 0}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(built_case(c.values, kept).failure, c.failure) << c.values;
    EXPECT_EQ(built_case(c.values, testing::streaming_options(portable_kernel())).failure,
              c.failure)
        << c.values;
    EXPECT_EQ(reference_case(c.values).failure, c.failure) << c.values;
  }
}

TEST(BuildCase, KeptLinesAreTheReferenceCase) {
  // The fixed seed repeats the same 600 rounds in each run, so a failing round can be found again.
  std::mt19937 random(2024);
  const auto pick = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  for (int round = 0; round < 600; ++round) {
    const int32_t n = pick(-2, 300);
    // Braces evaluate the picks from left to right, which keeps their sequence fixed. The ranges
    // reach past the valid values on purpose. A start is forced to 0 in every fourth or fifth
    // round, both in every twentieth. For n = -2 the last flip count would have the upper bound
    // -4, below its lower bound -1, which the distribution does not allow; max makes it 0.
    const RunValues values{n,
                           pick(-2, 12),
                           pick(-3, 10),
                           round % 4 == 0 ? 0 : pick(-3, n + 3),
                           round % 5 == 0 ? 0 : pick(-3, n + 3),
                           pick(-1, 9),
                           pick(-1, std::max(0, 2 * n)),
                           pick(INT32_MIN, INT32_MAX)};
    ASSERT_EQ(built_case(values, kept), reference_case(values)) << values;
  }
}

TEST(BuildCase, LinesTooShortToShareAreMadeWhole) {
  // Longer than one shared part, shorter than a shared line: made in one part of all words.
  for (const RunValues& values : {RunValues{(1 << 22) + 1, 1, 3, 0, 0, 0, 0, 4},
                                  RunValues{(1 << 23) + 7, 2, 5, 3, 0, 100, 100, 5},
                                  RunValues{(1 << 24) - 1, 1, 2, 0, 9, 0, 0, 6}}) {
    // Three workers are on hand, so it is the length alone that keeps a line in one part. The
    // longest here, 16777215, is one short of 1 << 24; the next test starts above that.
    Workers workers(3);
    ASSERT_EQ(built_case(values, default_case_options(), {}, &workers),
              testing::reference_case(values))
        << values;
  }
}

TEST(BuildCase, AnyNumberOfWorkersBuildsTheSameCase) {
  // Lines cut into parts that do not divide them evenly, with their flips; one worker, a
  // few, and more than this machine has.
  const unsigned many = std::thread::hardware_concurrency() + 5;
  for (const RunValues& values : {RunValues{(1 << 24) + 12345, 1, 3, 0, 0, 70001, 50003, 9},
                                  RunValues{(1 << 25) + 64, 2, 5, 1 << 25, 7, 4096, 0, -3}}) {
    const testing::CaseResult expected = testing::reference_case(values);
    // hardware_concurrency may return 0 when the count is not known; many is then 5, still more
    // than the counts before it.
    for (const unsigned count : {1u, 2u, 3u, many}) {
      Workers workers(count);
      ASSERT_EQ(built_case(values, default_case_options(), {}, &workers), expected)
          << values << " " << count;
    }
  }
}

// Records what the construction tells, in order.
class RecordedTelling final : public LineFinal {
 public:
  // The null result gives the construction no progress object, and the build has to go through
  // without one.
  flips::FlipProgress* flipping(const CaseLines& /*lines*/, Line line) override {
    told += line == Line::base ? "flipping base, " : "flipping difference, ";
    return nullptr;
  }
  void operator()(const CaseLines& /*lines*/, Line line) override {
    told += line == Line::base ? "base final, " : "difference final, ";
  }
  void withdraw() override { told += "withdrawn"; }

  std::string told;
};

TEST(BuildCase, TellsEachLinesFlipsAndEndInOrderAndWithdrawsOnARaise) {
  const struct {
    RunValues values;
    const char* told;
  } rows[] = {
      {{1000, 1, 2, 0, 0, 5, 7, 1},
       "flipping difference, difference final, flipping base, base final, "},
      {{1000, 1, 2, 0, 0, 0, 7, 1}, "difference final, flipping base, base final, "},
      {{1000, 1, 2, 0, 0, 5, 0, 1}, "flipping difference, difference final, base final, "},
      // Flips on an empty line raise once the lines are made.
      {{0, 1, 2, 0, 0, 3, 0, 1}, "withdrawn"},
      {{0, 1, 2, 0, 0, 0, 3, 1}, "difference final, withdrawn"},
  };
  for (const auto& row : rows) {
    PlannedCase planned = plan_case(row.values, kept, 1);
    RandomSource source;
    // build_case draws from the source it is handed, so the seed has to be set before the call.
    source.seed(row.values.seed);
    Workers one;
    RecordedTelling telling;
    if (row.values.length > 0) {
      build_case(row.values, source, kept, planned, one, telling);
    } else {
      // The exception is caught here so that what was told before it can still be compared below.
      EXPECT_THROW(build_case(row.values, source, kept, planned, one, telling), ERangeError);
    }
    EXPECT_EQ(telling.told, row.told) << row.values;
  }
}

}  // namespace
}  // namespace rotxor
