// Every way of flipping, with plain draws and with any number of workers, gives the line
// and the state of the flips made one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "gen/case/bit_text.h"
#include "gen/kernels/flip_buckets.h"
#include "gen/kernels/flip_draws.h"
#include "gen/kernels/flip_slices.h"
#include "gen/kernels/kernel.h"

namespace rotxor {
namespace {

using flip_draws::ScalarDraws;

struct Flipped {
  std::vector<std::uint64_t> words;
  std::uint32_t state;
  bool operator==(const Flipped&) const = default;
};

// A line with bits already set, so that a toggle in the wrong place shows.
template <class Flip>
Flipped flipped(std::uint32_t n, std::uint32_t count, Flip flip) {
  BitText line(static_cast<std::int32_t>(n));
  for (std::size_t w = 0; w < line.word_count(); ++w) line.words()[w] = w * 0x9E3779B97F4A7C15ull;
  line.words()[line.word_count() - 1] &= n % 64 == 0 ? ~0ull : (1ull << (n % 64)) - 1;
  RandomSource source;
  source.seed(static_cast<std::int32_t>(n * 31 + count));
  flip(line.words(), n, source, count);
  return {{line.words(), line.words() + line.word_count()}, source.state()};
}

Flipped one_by_one(std::uint32_t n, std::uint32_t count) {
  Workers one;
  return flipped(
      n, count,
      [&](std::uint64_t* words, std::uint32_t bits, RandomSource& source, std::uint32_t flips) {
        portable_kernel().apply_flips(words, bits, source, flips, one);
      });
}

TEST(FlipSlices, EverySliceSizeAndWorkerCount) {
  Workers three(3);
  for (const std::uint32_t n : {1u, 2u, 63u, 64u, 65u, 1000u, 100003u}) {
    for (const std::uint32_t count : {1u, 63u, 64u, 65u, 3u * 64 + 5, 50000u}) {
      const Flipped expected = one_by_one(n, count);
      for (const std::uint32_t slice : {1u, 7u, 64u, 4099u, n / 3 + 1, n - 1, n}) {
        // Each slice draws all flips again: the smallest slices only on short lines.
        if (slice == 0 || n / slice > 1000) continue;
        ASSERT_EQ(flipped(n, count,
                          [&](std::uint64_t* words, std::uint32_t bits, RandomSource& source,
                              std::uint32_t flips) {
                            flip_slices::apply_flips<ScalarDraws>(words, bits, source, flips, slice,
                                                                  three);
                          }),
                  expected)
            << n << " " << count << " " << slice;
      }
    }
  }
}

TEST(FlipBuckets, EveryPlanAndWorkerCount) {
  // Budgets so small that a round holds a few batches, parts that do not divide the
  // regions, region sizes at their edges, and counts that end inside a batch and a chunk.
  const unsigned many = std::thread::hardware_concurrency() + 5;
  // 49153 positions are four regions of 2^14: three parts of two leave the third empty.
  for (const std::uint32_t n : {1u, 65u, 49153u, 100003u, 4000037u}) {
    for (const std::uint32_t count : {1u, 64u, 65537u, 250001u}) {
      const Flipped expected = one_by_one(n, count);
      for (const unsigned workers_count : {1u, 3u, many}) {
        Workers workers(workers_count);
        for (const flip_buckets::Plan plan : {
                 flip_buckets::Plan{.region_bits = 14, .budget = 0, .parts = 1, .sets = 1},
                 flip_buckets::Plan{.region_bits = 14, .budget = 1 << 20, .parts = 3, .sets = 3},
                 flip_buckets::Plan{
                     .region_bits = 21, .budget = 64 << 20, .parts = 2, .sets = workers_count},
                 flip_buckets::Plan{.region_bits = flip_buckets::region_bits_for(n),
                 .sets = workers_count},
             }) {
          ASSERT_EQ(flipped(n, count,
                            [&](std::uint64_t* words, std::uint32_t bits, RandomSource& source,
                                std::uint32_t flips) {
                              ASSERT_TRUE(flip_buckets::apply_flips<ScalarDraws>(
                                  words, bits, source, flips, plan, workers));
                            }),
                    expected)
              << n << " " << count << " " << workers_count << " bits " << plan.region_bits
              << " budget " << plan.budget << " parts " << plan.parts << " sets " << plan.sets;
        }
      }
    }
  }
}

}  // namespace
}  // namespace rotxor
