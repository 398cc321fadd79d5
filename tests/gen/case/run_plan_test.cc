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
    return std::array{"none", "slices", "buckets"}[line.index()];
  };
  if (const auto* kept = std::get_if<KeptLinesPlan>(&plan.lines)) {
    *out << "kept, flips " << flips(kept->difference_flips) << "/" << flips(kept->base_flips);
  } else {
    *out << "streamed";
  }
  *out << ", " << plan.workers << " workers, pieces of " << plan.piece_words << " words, written "
       << (plan.writer == WriterWay::alone ? "alone" : "shared");
}

namespace {

using flips::Buckets;
using flips::Slices;
using Kept = KeptLinesPlan;

// The portable kernel with the AVX2 kernel's threshold for streaming and the tuning as
// measured, so that the plans are those of every machine.
CaseOptions measured_options() {
  return {.kernel = &portable_kernel(), .longest_kept_line = int32_t{1} << 28, .tuning = {}};
}

RunValues values_of(int32_t length, int32_t diff_flips, int32_t base_flips) {
  return {length, 1, 2, 0, 0, diff_flips, base_flips, 0};
}

TEST(RunPlans, EachLengthFlipCountAndWorkersGetTheirPlan) {
  constexpr int32_t shared_line = 1 << 24;
  constexpr int32_t kept = 1 << 28;
  constexpr size_t piece = 65536;
  constexpr auto shared = WriterWay::shared;
  const struct {
    RunValues values;
    unsigned workers;
    RunPlan plan;
  } rows[] = {
      // Short lines are made and written by the calling thread alone, in one piece, long ones
      // by all workers, in pieces of 2^22 bits; many flips are shared whatever the length.
      {values_of(shared_line - 1, 0, 0), 8, {.piece_words = 262144}},
      {values_of(shared_line, 0, 0), 8, {.workers = 8, .piece_words = piece, .writer = shared}},
      {values_of(shared_line, 0, 0), 1, {.piece_words = 262144}},
      {values_of(12000000, 2000000, 0),
       4,
       {.workers = 4,
        .piece_words = 187500,
        .lines = Kept{.difference_flips = Slices{6000000, true}}}},
      {values_of(12000000, 2000000, 0),
       1,
       {.piece_words = 187500, .lines = Kept{.difference_flips = Slices{12000000, true}}}},
      // Streamed beyond the kernel's threshold, with few flips: the flips are the holder's.
      {values_of(kept, 0, 0), 2, {.workers = 2, .piece_words = piece, .writer = shared}},
      {values_of(kept + 1, 1000, 0),
       2,
       {.workers = 2, .piece_words = piece, .lines = StreamedLinesPlan{}, .writer = shared}},
      {values_of(kept + 1, 0, 65537),
       1,
       {.piece_words = 4194305, .lines = Kept{.base_flips = Slices{kept + 1, true}}}},
      // Flips: as drawn where few or the line stays in a core's cache, else in slices, which
      // several workers share, then in buckets.
      {values_of(1000, 5, 0),
       8,
       {.piece_words = 16, .lines = Kept{.difference_flips = Slices{1000, false}}}},
      {values_of((1 << 22) + 1, (1 << 20) - 1, 0),
       8,
       {.piece_words = 65537, .lines = Kept{.difference_flips = Slices{(1 << 22) + 1, true}}}},
      {values_of(3 << 25, 1 << 20, 0),
       1,
       {.piece_words = 1572864, .lines = Kept{.difference_flips = Slices{1 << 25, true}}}},
      {values_of((12 << 25) + 1, 1 << 20, 1 << 20),
       1,
       {.piece_words = 6291457,
        .lines =
            Kept{Buckets{.region_bits = 19, .sets = 1}, Buckets{.region_bits = 19, .sets = 1}}}},
      {values_of(1 << 27, 1 << 20, 0),
       3,
       {.workers = 3,
        .piece_words = piece,
        .lines = Kept{.difference_flips = Slices{1 << 23, true}},
        .writer = shared}},
      {values_of((1 << 27) + 1, 1 << 20, 0),
       3,
       {.workers = 3,
        .piece_words = piece,
        .lines = Kept{.difference_flips = Buckets{.region_bits = 17, .sets = 3}},
        .writer = shared}},
      {values_of((1 << 30) + 1, 0, 1 << 20),
       16,
       {.workers = 16,
        .piece_words = piece,
        .lines = Kept{.base_flips = Buckets{.region_bits = 19, .parts = 2, .sets = 16}},
        .writer = shared}},
      {values_of((1 << 30) + 1, 0, 1 << 20),
       7,
       {.workers = 7,
        .piece_words = piece,
        .lines = Kept{.base_flips = Buckets{.region_bits = 20, .sets = 7}},
        .writer = shared}},
      // No line, no flips to plan, whatever their count.
      {values_of(0, 5, 5), 8, {}},
      {values_of(-3, 1 << 24, 0), 8, {}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(plan_run(row.values, measured_options(), row.workers), row.plan)
        << row.values << ", " << row.workers << " workers";
  }
}

TEST(RunPlans, AKernelThatIsNeverStreamedKeepsItsLines) {
  CaseOptions options = measured_options();
  options.longest_kept_line = INT32_MAX;
  EXPECT_EQ(plan_run(values_of(INT32_MAX, 0, 0), options, 1), RunPlan{.piece_words = 33554432});
}

}  // namespace
}  // namespace rotxor
