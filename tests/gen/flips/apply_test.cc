// Every way of flipping, with plain draws and with any number of workers, gives the line
// and the state of the flips made one by one; and each line, count and number of workers
// gets the plan meant for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "gen/bits/bit_words.h"
#include "gen/case/bit_text.h"
#include "gen/flips/apply.h"
#include "gen/flips/buckets.h"
#include "gen/flips/draws.h"
#include "gen/flips/plan.h"
#include "gen/flips/progress.h"
#include "gen/flips/slices.h"
#include "gen/kernels/kernel.h"
#include "gen/kernels/write_prefetch.h"
#include "tests/support/portable_kernel.h"
#include "tests/support/scalar_draws.h"
#include "tests/support/zeroed_line.h"

namespace rotxor {
namespace {

using flip_draws::ScalarDraws;

// The buckets of a kernel whose draws are ScalarDraws.
constexpr flips::BucketedFlips bucketed = flip_buckets::apply_flips<ScalarDraws>;

struct Flipped {
  std::vector<uint64_t> words;
  uint32_t state;
  bool operator==(const Flipped&) const = default;
};

// A line with bits already set, so that a toggle in the wrong place shows.
template <class Flip>
Flipped flipped(uint32_t n, uint32_t count, Flip flip) {
  BitText line = zeroed_line(static_cast<int32_t>(n));
  for (size_t w = 0; w < line.word_count(); ++w) line.words()[w] = w * 0x9E3779B97F4A7C15ull;
  line.words()[line.word_count() - 1] &= n % 64 == 0 ? ~0ull : (1ull << (n % 64)) - 1;
  RandomSource source;
  source.seed(static_cast<int32_t>(n * 31 + count));
  flip(line.words(), n, source, count);
  return {{line.words(), line.words() + line.word_count()}, source.state()};
}

// Told of each span as its flips are in: the line below it must be as it ends.
class SpansFinal final : public flips::FlipProgress {
 public:
  SpansFinal(const uint64_t* words, const Flipped& expected) : words_(words), expected_(expected) {}
  void flipped_below(uint32_t positions) override {
    told_.push_back(positions);
    final_ = final_ &&
             std::equal(words_, words_ + bit_words::words_for(positions), expected_.words.begin());
  }
  // Whether each span of `plan` was told as its flips were in, in order, at its end: the
  // line's regions of 2^region_bits positions shared out, none left empty.
  bool as_flipped(uint32_t n, const flips::Buckets& plan) const {
    const uint64_t regions =
        (uint64_t{n} + (uint64_t{1} << plan.region_bits) - 1) >> plan.region_bits;
    const uint64_t regions_a_span =
        (regions + std::max(1u, plan.spans) - 1) / std::max(1u, plan.spans);
    std::vector<uint32_t> ends;
    for (uint64_t first = 0; first < regions; first += regions_a_span) {
      ends.push_back(static_cast<uint32_t>(
          std::min<uint64_t>(n, (first + regions_a_span) << plan.region_bits)));
    }
    return final_ && told_ == ends;
  }

 private:
  const uint64_t* words_;
  const Flipped& expected_;
  std::vector<uint32_t> told_;
  bool final_ = true;
};

Flipped one_by_one(uint32_t n, uint32_t count) {
  Workers one;
  return flipped(
      n, count, [&](uint64_t* words, uint32_t bits, RandomSource& source, uint32_t flips) {
        portable_kernel().apply_flips(words, bits, source, flips, flips::AsDrawn{}, one, nullptr);
      });
}

TEST(FlipSlices, EverySliceSizeAndWorkerCount) {
  Workers three(3);
  for (const uint32_t n : {1u, 2u, 63u, 64u, 65u, 1000u, 100003u}) {
    for (const uint32_t count : {1u, 63u, 64u, 65u, 3u * 64 + 5, 50000u}) {
      const Flipped expected = one_by_one(n, count);
      for (const uint32_t slice : {1u, 7u, 64u, 4099u, n / 3 + 1, n - 1, n}) {
        // Each slice draws all flips again: the smallest slices only on short lines.
        if (slice == 0 || n / slice > 1000) continue;
        ASSERT_EQ(
            flipped(n, count,
                    [&](uint64_t* words, uint32_t bits, RandomSource& source, uint32_t flips) {
                      flip_slices::apply_flips<ScalarDraws>(words, bits, source, flips, slice, true,
                                                            three);
                    }),
            expected)
            << n << " " << count << " " << slice;
      }
    }
  }
}

TEST(FlipBuckets, EveryPlanAndWorkerCount) {
  // Budgets so small that a round holds a few batches and ends inside one, spans that do not
  // divide the regions, region sizes at their edges, and counts that end inside a batch and
  // a chunk.
  const unsigned many = std::thread::hardware_concurrency() + 5;
  // 49153 positions are four regions of 2^14: three spans of two leave the third empty.
  for (const uint32_t n : {1u, 65u, 49153u, 100003u, 4000037u}) {
    for (const uint32_t count : {1u, 64u, 65537u, 250001u}) {
      const Flipped expected = one_by_one(n, count);
      for (const unsigned workers_count : {1u, 3u, many}) {
        Workers workers(workers_count);
        for (const flips::Buckets plan : {
                 flips::Buckets{.region_bits = 14, .budget = 0, .spans = 1, .sets = 1},
                 flips::Buckets{.region_bits = 14, .budget = 1 << 20, .spans = 3, .sets = 3},
                 // Lines asked for to be written where this processor can.
                 flips::Buckets{.region_bits = 16,
                 .budget = 1 << 18,
                 .spans = 2,
                 .sets = 2,
                 .write_prefetch = processor_prefetches_to_write()},
                 flips::Buckets{
                     .region_bits = 21, .budget = 64 << 20, .spans = 2, .sets = workers_count},
                 flips::Buckets{.region_bits = flip_buckets::region_bits_for(n),
                 .sets = workers_count},
             }) {
          ASSERT_EQ(
              flipped(n, count,
                      [&](uint64_t* words, uint32_t bits, RandomSource& source, uint32_t flips) {
                        SpansFinal spans(words, expected);
                        ASSERT_TRUE(flip_buckets::apply_flips<ScalarDraws>(
                            words, bits, source, flips, plan, workers, &spans));
                        EXPECT_TRUE(spans.as_flipped(bits, plan));
                      }),
              expected)
              << n << " " << count << " " << workers_count << " bits " << plan.region_bits
              << " budget " << plan.budget << " spans " << plan.spans << " sets " << plan.sets;
        }
      }
    }
  }
}

TEST(FlipPlans, EveryPlanLeavesTheLineAndStateOfItsCount) {
  // Counts on either side of a batch, a chunk and the draws at once of a slice, and beyond
  // the rounds that the buckets' whole budget holds.
  const uint32_t counts[] = {1,
                             63,
                             64,
                             65,
                             flip_slices::drawn_at_once - 1,
                             flip_slices::drawn_at_once + 1,
                             flip_buckets::chunk_draws - 1,
                             flip_buckets::chunk_draws + 1,
                             (1u << 20) + 3,
                             (1u << 26) + 4097};
  // Seven regions of 2^14: two spans of four and three.
  constexpr uint32_t n = 100003;
  const flips::FlipPlan plans[] = {
      flips::AsDrawn{false},
      flips::AsDrawn{true},
      flips::Slices{n / 3},
      flips::Slices{4099},
      flips::Buckets{},
      flips::Buckets{.spans = 2, .sets = 3},
      flips::Buckets{.region_bits = 16, .budget = 1 << 16, .spans = 1, .sets = 2},
  };
  Workers three(3);
  for (const uint32_t count : counts) {
    const Flipped expected = one_by_one(n, count);
    for (size_t p = 0; p < std::size(plans); ++p) {
      // Each slice draws all flips again: the most flips only in one slice and in buckets.
      const auto* slices = std::get_if<flips::Slices>(&plans[p]);
      if (count > (1u << 21) && slices != nullptr) continue;
      for (Workers* workers : {static_cast<Workers*>(nullptr), &three}) {
        Workers one;
        Workers& by = workers != nullptr ? *workers : one;
        ASSERT_EQ(
            flipped(n, count,
                    [&](uint64_t* words, uint32_t bits, RandomSource& source, uint32_t flips) {
                      flips::apply_plan<ScalarDraws>(plans[p], words, bits, source, flips, by,
                                                     nullptr, bucketed);
                    }),
            expected)
            << count << " plan " << p << " workers " << by.count_for(2);
      }
    }
  }
}

TEST(FlipPlans, BucketsWhoseMemoryCannotBeHadAreToggledAsDrawn) {
  // Budgets that no system gives, the largest among them: the flips are made all the same.
  constexpr uint32_t n = 100003;
  for (const size_t budget : {size_t{1} << 62, SIZE_MAX}) {
    for (const uint32_t count : {65u, 250001u}) {
      Workers three(3);
      ASSERT_EQ(flipped(n, count,
                        [&](uint64_t* words, uint32_t bits, RandomSource& source, uint32_t flips) {
                          flips::apply_plan<ScalarDraws>(
                              flips::Buckets{.region_bits = 21, .budget = budget, .sets = 3}, words,
                              bits, source, flips, three, nullptr, bucketed);
                        }),
                one_by_one(n, count))
          << count << " " << budget;
    }
  }
}

TEST(FlipPlans, EachLineCountAndWorkersGetTheirPlan) {
  // At both sides of every edge of the tuning that was measured; regions of 2^region_bits
  // positions, about a thousand in a span.
  using flips::AsDrawn;
  using flips::Buckets;
  using flips::Slices;
  const flips::FlipTuning tuning;
  constexpr uint32_t few = 1u << 20;
  constexpr uint32_t cached = 1u << 22;
  constexpr uint32_t slice = 1u << 25;
  constexpr uint32_t shared_up_to = 1u << 27;
  constexpr uint32_t spans_from = 1u << 30;
  const struct {
    uint32_t n;
    uint32_t count;
    unsigned workers;
    bool fast_draws;
    flips::FlipPlan plan;
  } rows[] = {
      {cached, 1u << 24, 16, true, AsDrawn{false}},
      {cached + 1, few - 1, 16, true, AsDrawn{true}},
      {4 * slice, few, 1, true, AsDrawn{true}},
      {4 * slice + 1, few, 1, true, Slices{26843546}},
      {12 * slice, few, 1, true, Slices{slice}},
      {12 * slice + 1, few, 1, true, Buckets{.region_bits = 19, .sets = 1}},
      // Draws too slow for slices: as drawn where the line is short enough, else in buckets.
      {4 * slice, few, 1, false, AsDrawn{true}},
      {4 * slice + 1, few, 1, false, Buckets{.region_bits = 17, .sets = 1}},
      {12 * slice, few, 1, false, Buckets{.region_bits = 19, .sets = 1}},
      {cached + 1, few, 3, true, AsDrawn{true}},
      {(1u << 23) + 1, few, 16, true, Slices{(1u << 20) + 1}},
      {shared_up_to, few, 3, true, Slices{1u << 23}},
      {shared_up_to + 1, few, 3, true, Buckets{.region_bits = 17, .sets = 3}},
      {spans_from, few, 16, true, Buckets{.region_bits = 20, .sets = 16}},
      {spans_from + 1, few, 1, true, Buckets{.region_bits = 19, .spans = 2, .sets = 1}},
      {spans_from + 1, few, 11, true, Buckets{.region_bits = 19, .spans = 2, .sets = 11}},
      {spans_from + 1, few, 12, true, Buckets{.region_bits = 18, .spans = 4, .sets = 12}},
      {spans_from + 1, 1u << 24, 100, true, Buckets{.region_bits = 18, .spans = 4, .sets = 64}},
      // Draws too slow to draw every flip again but for many workers.
      {spans_from + 1, few, 1, false, Buckets{.region_bits = 20, .sets = 1}},
      {spans_from + 1, few, 11, false, Buckets{.region_bits = 20, .sets = 11}},
      {spans_from + 1, few, 12, false, Buckets{.region_bits = 19, .spans = 2, .sets = 12}},
  };
  for (const auto& row : rows) {
    const flips::FlipPlan plan =
        flips::plan_flips(row.n, row.count, row.workers, tuning, row.fast_draws);
    EXPECT_EQ(plan, row.plan) << row.n << " " << row.count << " " << row.workers << " "
                              << row.fast_draws << ": plan " << plan.index() << ", not "
                              << row.plan.index();
  }
}

TEST(FlipPlans, TuningFollowsTheCaches) {
  // The caches it was measured with give what was measured; unknown ones the same.
  for (const flips::FlipTuning tuning :
       {flips::FlipTuning::for_caches(512 << 10, 32 << 20), flips::FlipTuning::for_caches(0, 0)}) {
    const flips::FlipTuning measured;
    EXPECT_EQ(tuning.core_cached_line, measured.core_cached_line);
    EXPECT_EQ(tuning.slice, measured.slice);
    EXPECT_EQ(tuning.shared_slice, measured.shared_slice);
    EXPECT_EQ(tuning.shared_slices_up_to, measured.shared_slices_up_to);
  }
  const flips::FlipTuning larger = flips::FlipTuning::for_caches(1 << 20, 64 << 20);
  EXPECT_EQ(larger.core_cached_line, 1u << 23);
  EXPECT_EQ(larger.slice, 1u << 26);
}

}  // namespace
}  // namespace rotxor
