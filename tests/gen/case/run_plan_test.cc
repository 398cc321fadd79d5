// The plan a run's values and workers get, at both sides of every edge of the tuning as
// measured, with the plans written out as literals.
#include "gen/case/run_plan.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "tests/support/case_result.h"

namespace rotxor {

void PrintTo(const RunPlan& plan, std::ostream* out) {
  const auto flips = [](const flips::FlipPlan& line) {
    return std::array{"none", "as drawn", "slices", "buckets"}[line.index()];
  };
  if (const auto* kept = std::get_if<KeptLinesPlan>(&plan.lines)) {
    *out << "kept, flips " << flips(kept->difference_flips) << "/" << flips(kept->base_flips)
         << (kept->difference_as_written ? ", the difference made as written" : "");
  } else {
    *out << "streamed";
  }
  *out << ", " << plan.worker_count << " workers, pieces of " << plan.piece_words
       << " words, written " << (plan.writer.way == WriterWay::alone ? "alone" : "shared")
       << " in blocks of " << plan.writer.block << ", shared in " << plan.writer.shared_bytes
       << (plan.writer.beside_flips ? ", beside the flips" : "");
}

namespace {

using flips::AsDrawn;
using flips::Buckets;
using flips::Slices;
using Kept = KeptLinesPlan;
// Without flips the difference line is made as it is written.
constexpr Kept unflipped{.difference_as_written = true};

// The writer's ways with the blocks of kept lines.
constexpr WriterPlan alone{WriterWay::alone, 1 << 16, 2 << 20};
constexpr WriterPlan shared{WriterWay::shared, 1 << 16, 2 << 20};
// Shared, the lines written beside their flips where either line's are work for all
// workers.
constexpr WriterPlan beside{WriterWay::shared, 1 << 16, 2 << 20, true};

// The portable kernel as the AVX2 kernel plans (it streams and slices), with the tuning as
// measured, so that the plans are those of every machine.
const Kernel& planned_as_avx2() {
  static const Kernel kernel = [] {
    Kernel copy = testing::streaming(portable_kernel());
    copy.fast_draws = true;
    return copy;
  }();
  return kernel;
}

CaseOptions measured_options() { return CaseOptions::for_kernel(planned_as_avx2()); }

bool streamed(const RunValues& values, const CaseOptions& options) {
  return std::holds_alternative<StreamedLinesPlan>(plan_run(values, options, 1).lines);
}

RunValues values_of(int32_t length, int32_t diff_flips, int32_t base_flips) {
  return {length, 1, 2, 0, 0, diff_flips, base_flips, 0};
}

TEST(RunPlans, EachLengthFlipCountAndWorkersGetTheirPlan) {
  constexpr int32_t shared_line = 1 << 24;
  constexpr int32_t kept = 1 << 28;
  constexpr size_t piece = 65536;
  const struct {
    RunValues values;
    unsigned workers;
    RunPlan plan;
  } rows[] = {
      // Short lines are made and written by the calling thread alone, in one piece, long ones
      // by all workers, in pieces of 2^22 bits; many flips are shared whatever the length.
      {values_of(shared_line - 1, 0, 0),
       8,
       {.piece_words = 262144, .lines = unflipped, .writer = alone}},
      {values_of(shared_line, 0, 0),
       8,
       {.worker_count = 8, .piece_words = piece, .lines = unflipped, .writer = shared}},
      {values_of(shared_line, 0, 0),
       1,
       {.piece_words = 262144, .lines = unflipped, .writer = alone}},
      {values_of(12000000, 2000000, 0),
       4,
       {.worker_count = 4,
        .piece_words = 187500,
        .lines = Kept{.difference_flips = Slices{6000000}},
        .writer = alone}},
      {values_of(12000000, 2000000, 0),
       1,
       {.piece_words = 187500, .lines = Kept{.difference_flips = AsDrawn{true}}, .writer = alone}},
      // Streamed beyond the threshold, with few flips: the flips are the holder's, and each
      // call of chars gives the characters of the bits it draws at a time.
      {values_of(kept, 0, 0),
       2,
       {.worker_count = 2, .piece_words = piece, .lines = unflipped, .writer = shared}},
      {values_of(kept + 1, 1000, 0),
       2,
       {.worker_count = 2,
        .piece_words = piece,
        .lines = StreamedLinesPlan{},
        .writer = {WriterWay::shared, 1 << 18, 2 << 20}}},
      {values_of(kept + 1, 0, 65537),
       1,
       {.piece_words = 4194305, .lines = Kept{.base_flips = AsDrawn{true}}, .writer = alone}},
      // Flips: as drawn where few or the line stays in a core's cache, else in slices, which
      // several workers share, then in buckets.
      {values_of(1000, 5, 0),
       8,
       {.piece_words = 16, .lines = Kept{.difference_flips = AsDrawn{false}}, .writer = alone}},
      {values_of((1 << 22) + 1, (1 << 20) - 1, 0),
       8,
       {.piece_words = 65537, .lines = Kept{.difference_flips = AsDrawn{true}}, .writer = alone}},
      {values_of(5 << 25, 1 << 20, 0),
       1,
       {.piece_words = 2621440,
        .lines = Kept{.difference_flips = Slices{1 << 25}},
        .writer = alone}},
      {values_of((12 << 25) + 1, 1 << 20, 1 << 20),
       1,
       {.piece_words = 6291457,
        .lines = Kept{Buckets{.region_bits = 19, .sets = 1}, Buckets{.region_bits = 19, .sets = 1}},
        .writer = alone}},
      {values_of(1 << 27, 1 << 20, 0),
       3,
       {.worker_count = 3,
        .piece_words = piece,
        .lines = Kept{.difference_flips = Slices{1 << 23}},
        .writer = beside}},
      {values_of((1 << 27) + 1, 1 << 20, 0),
       3,
       {.worker_count = 3,
        .piece_words = piece,
        .lines = Kept{.difference_flips = Buckets{.region_bits = 17, .sets = 3}},
        .writer = beside}},
      {values_of((1 << 30) + 1, 0, 1 << 20),
       16,
       {.worker_count = 16,
        .piece_words = piece,
        .lines = Kept{.base_flips = Buckets{.region_bits = 18, .spans = 4, .sets = 16}},
        .writer = beside}},
      {values_of((1 << 30) + 1, 0, 1 << 20),
       7,
       {.worker_count = 7,
        .piece_words = piece,
        .lines = Kept{.base_flips = Buckets{.region_bits = 19, .spans = 2, .sets = 7}},
        .writer = beside}},
      // No line, no flips to plan, whatever their count.
      {values_of(0, 5, 5), 8, {.writer = alone}},
      {values_of(-3, 1 << 24, 0), 8, {.writer = alone}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(plan_run(row.values, measured_options(), row.workers), row.plan)
        << row.values << ", " << row.workers << " workers";
  }
}

TEST(RunPlans, TheWritersBlocksHoldInTheOutputsBuffer) {
  // Whole words of characters, never more than the buffer holds.
  for (const size_t capacity : {size_t{64}, size_t{100}, size_t{4096}, size_t{1} << 20}) {
    CaseOptions options = measured_options();
    options.tuning.output_capacity = capacity;
    EXPECT_EQ(plan_run(values_of(1000, 0, 0), options, 1).writer.block,
              std::min<size_t>(capacity, 1 << 16) / 64 * 64)
        << capacity;
  }
}

TEST(RunPlans, AKernelWhoseDrawsAreSlowSlicesNoFlips) {
  // One worker's flips of a line of five to twelve slices: in buckets, not in slices.
  Kernel slow = planned_as_avx2();
  slow.fast_draws = false;
  const RunValues values = values_of(5 << 25, 1 << 20, 0);
  const RunPlan sliced = plan_run(values, measured_options(), 1);
  ASSERT_TRUE(std::holds_alternative<flips::Slices>(
      std::get<KeptLinesPlan>(sliced.lines).difference_flips));
  RunPlan bucketed = sliced;
  bucketed.lines = KeptLinesPlan{.difference_flips = Buckets{.region_bits = 18, .sets = 1}};
  EXPECT_EQ(plan_run(values, CaseOptions::for_kernel(slow), 1), bucketed);
}

TEST(RunPlans, AKernelThatIsNeverStreamedKeepsItsLines) {
  EXPECT_EQ(plan_run(values_of(INT32_MAX, 0, 0), CaseOptions::for_kernel(portable_kernel()), 1),
            (RunPlan{.piece_words = 33554432, .lines = unflipped, .writer = alone}));
}

TEST(RunPlans, OnlyLongLinesWithFewFlipsAreStreamed) {
  constexpr int32_t beyond = (1 << 28) + 1;
  // A kernel that draws fast enough, with the threshold as measured.
  const CaseOptions options = CaseOptions::for_kernel(testing::streaming(portable_kernel()));
  const struct {
    RunValues values;
    bool streamed;
  } rows[] = {
      {{100000000, 1, 2, 0, 0, 1000, 1000, 1}, false},
      {{1 << 28, 1, 2, 0, 0, 0, 0, 1}, false},
      {{beyond, 1, 2, 0, 0, 0, 0, 1}, true},
      {{beyond, 1, 2, 0, 0, beyond / 4096, beyond / 4096, 1}, true},
      {{beyond, 1, 2, 0, 0, beyond / 4096 + 1, 0, 1}, false},
      {{beyond, 1, 2, 0, 0, 0, beyond / 4096 + 1, 1}, false},
      {{INT32_MAX, 1, 2, 0, 0, -5, INT32_MIN, 1}, true},
      {{INT32_MAX, 1, 2, 0, 0, INT32_MAX, INT32_MAX, 1}, false},
      {{-1, 1, 2, 0, 0, 0, 0, 1}, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(streamed(row.values, options), row.streamed) << row.values;
    // A kernel that draws slowly keeps every line.
    EXPECT_FALSE(streamed(row.values, CaseOptions::for_kernel(portable_kernel())));
  }
  // However low the threshold, a line streams only with the flips its memory holds: a line
  // of 200 has four words and one after them, room for ten positions.
  const CaseOptions always = testing::streaming_options(portable_kernel());
  EXPECT_TRUE(streamed({200, 1, 2, 0, 0, 10, 10, 0}, always));
  EXPECT_FALSE(streamed({200, 1, 2, 0, 0, 11, 0, 0}, always));
  EXPECT_FALSE(streamed({200, 1, 2, 0, 0, 0, 11, 0}, always));
  EXPECT_FALSE(streamed({0, 1, 2, 0, 0, 0, 0, 0}, always));
}

}  // namespace
}  // namespace rotxor
