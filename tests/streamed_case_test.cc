// A case written from streams has the bytes, the draws and the failures of the kept case.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gen/case_construction.h"
#include "gen/errors.h"
#include "gen/kernel.h"
#include "gen/streamed_case.h"
#include "tests/streamed_texts.h"

namespace rotxor {
namespace {

// The parameter is a pointer to one of runnable_kernels(), supplied by the instantiation at the
// end, so each TEST_P below runs once per kernel.
class StreamedByEveryKernel : public ::testing::TestWithParam<const Kernel*> {
 protected:
  const Kernel& kernel() const { return *GetParam(); }
};

struct Texts {
  std::string difference;
  std::string base;
  std::uint32_t state;
};

// The expected side uses the portable kernel whatever kernel is under test, so a comparison covers
// both the streaming and the kernel.
Texts kept_case(const RunValues& values) {
  RandomSource source;
  source.seed(values.seed);
  const CaseLines lines = build_case(values, source, portable_kernel());
  return {lines.difference.to_string(), lines.base.to_string(), source.state()};
}

// Both lines from the streams, in blocks of the sizes of `blocks` in turn, words each.
Texts streamed_case(const RunValues& values, const Kernel& kernel,
                    const std::vector<std::size_t>& blocks) {
  RandomSource source;
  source.seed(values.seed);
  StreamedCase streamed(values, source, kernel);
  // Both lines are read to their ends before the state is taken, so the state compared is the one
  // after all streaming.
  testing::StreamedTexts lines = testing::streamed_texts(streamed, blocks);
  return {std::move(lines.difference), std::move(lines.base), source.state()};
}

// A failed ASSERT leaves only this function, so the calling loop goes on with its next values.
void expect_same(const RunValues& values, const Kernel& kernel,
                 const std::vector<std::size_t>& blocks) {
  const Texts kept = kept_case(values);
  const Texts streamed = streamed_case(values, kernel, blocks);
  ASSERT_EQ(streamed.difference, kept.difference)
      << values.length << " " << values.start_a << " " << values.start_b;
  ASSERT_EQ(streamed.base, kept.base) << values.length;
  ASSERT_EQ(streamed.state, kept.state) << values.length;
}

// The small and random tests use this to keep their flip counts within the room a streamed case
// has at that length.
std::int32_t most_flips(std::int32_t length) {
  return static_cast<std::int32_t>(StreamedCase::flip_room(length));
}

TEST_P(StreamedByEveryKernel, SmallLinesWithEveryStartPair) {
  // Blocks of one word and of a few, so that the wraps fall inside blocks and at their edges.
  const std::vector<std::size_t> blocks{1, 3, 2};
  // Lengths up to 70 cover a part of a word, exactly one word, and a second word with up to 6
  // bits. A start of 0 is included and means a drawn one.
  for (std::int32_t n = 1; n <= 70; ++n) {
    for (std::int32_t a = 0; a <= n; ++a) {
      for (std::int32_t b = 0; b <= n; ++b) {
        const RunValues values{n, 1, 2, a, b, std::min(3, most_flips(n)), 2, n * 7919 + a - b};
        expect_same(values, kernel(), blocks);
      }
    }
  }
}

TEST_P(StreamedByEveryKernel, RandomValuesUpTo300) {
  std::mt19937 random(41);
  // Negative ranges act as large unsigned ones, while 0 and 1 make every draw 0 and so give lines
  // of one repeated character.
  const std::int32_t ranges[] = {2, 3, 100, -7, INT32_MAX, INT32_MIN, 1, 0};
  for (int trial = 0; trial < 3000; ++trial) {
    const auto n = static_cast<std::int32_t>(1 + random() % 300);
    const auto pick_start = [&] {
      const std::uint32_t kind = random() % 5;
      if (kind == 0) return 0;
      if (kind == 1) return static_cast<std::int32_t>(random() % 3) - 1;  // outside the line
      if (kind == 2) return n - static_cast<std::int32_t>(random() % 2);
      return static_cast<std::int32_t>(1 + random() % static_cast<std::uint32_t>(n));
    };
    const std::int32_t range = ranges[random() % std::size(ranges)];
    // These give a line without "1"s for most ranges, a sparse one, an even mix, and whatever an
    // arbitrary limit brings.
    const std::int32_t ones_below[] = {0, 1, range / 2, static_cast<std::int32_t>(random())};
    const auto room = static_cast<std::uint32_t>(most_flips(n));
    // Braced values are evaluated from left to right, so the calls of random() have a fixed order
    // and the fixed seed repeats the same trials. Flip counts run from -1 to room - 1, so a
    // negative count is met too.
    const RunValues values{n,
                           ones_below[random() % std::size(ones_below)],
                           range,
                           pick_start(),
                           pick_start(),
                           static_cast<std::int32_t>(random() % (room + 1)) - 1,
                           static_cast<std::int32_t>(random() % (room + 1)) - 1,
                           static_cast<std::int32_t>(random())};
    // One to six words are 64 to 384 characters, so a line comes in several blocks or in a single
    // one.
    expect_same(values, kernel(), {1 + random() % 6});
  }
}

TEST_P(StreamedByEveryKernel, LongLinesInWholeBlocks) {
  constexpr std::size_t whole = StreamedCase::block_bits / 64;
  // 1000003 is 15625 words and 3 bits, so its last word is partly filled; 1 << 20 fills its words
  // exactly.
  for (const RunValues& values : {
           RunValues{1000003, 1, 2, 0, 0, 200, 300, 5},
           RunValues{1000003, 1, 3, 1000003, 1, 0, 1000, 6},
           RunValues{1 << 20, 2, 5, 2, 1 << 20, 1000, 0, 7},
           RunValues{1 << 20, 3, 1, 2, 1 << 20, 1000, 0, 7},  // every bit a "1"
       }) {
    // The second size is about half a block, so later blocks do not all start at multiples of the
    // whole size.
    expect_same(values, kernel(), {whole, whole / 2 + 1});
  }
}

TEST(StreamedCase, MeetsTheFailuresOfTheKeptCaseInItsOrder) {
  RandomSource source;
  // The constructor itself must throw, before any character is asked for. A start of INT32_MIN has
  // no predecessor in 32 bits.
  EXPECT_THROW(StreamedCase({5, 1, 2, INT32_MIN, 1, 0, 0, 0}, source, portable_kernel()),
               EIntOverflow);
  EXPECT_THROW(StreamedCase({5, 1, 2, 1, INT32_MIN, 0, 0, 0}, source, portable_kernel()),
               EIntOverflow);
}

TEST(StreamedCase, OnlyLinesBeyondTheCacheWithFewFlipsStreamWithAFastKernel) {
  // One position above 2^28, the longest line that is still kept. beyond / 4096 is 65536 flips,
  // which may stream, while 65537 in either line may not; the two counts are not added up.
  constexpr std::int32_t beyond = (1 << 28) + 1;
  Kernel fast = portable_kernel();
  // Setting the flag on a copy tests the choice without needing a fast kernel on the machine.
  fast.draws_lines_again = true;
  struct Row {
    RunValues values;
    bool streams;
  };
  for (const Row& row : {
           Row{{100000000, 1, 2, 0, 0, 1000, 1000, 1}, false},
           Row{{1 << 28, 1, 2, 0, 0, 0, 0, 1}, false},
           Row{{beyond, 1, 2, 0, 0, 0, 0, 1}, true},
           Row{{beyond, 1, 2, 0, 0, beyond / 4096, beyond / 4096, 1}, true},
           Row{{beyond, 1, 2, 0, 0, beyond / 4096 + 1, 0, 1}, false},
           Row{{beyond, 1, 2, 0, 0, 0, beyond / 4096 + 1, 1}, false},
           Row{{INT32_MAX, 1, 2, 0, 0, -5, INT32_MIN, 1}, true},
           Row{{INT32_MAX, 1, 2, 0, 0, INT32_MAX, INT32_MAX, 1}, false},
           Row{{-1, 1, 2, 0, 0, 0, 0, 1}, false},
       }) {
    EXPECT_EQ(streams_well(row.values, fast), row.streams) << row.values.length;
    // Without the flag no row may stream, not even those the fast copy accepts.
    EXPECT_FALSE(streams_well(row.values, portable_kernel())) << row.values.length;
  }
}

// Both calls must give the same list, as begin and end form one range. The kernel names become
// test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kernels, StreamedByEveryKernel,
                         ::testing::ValuesIn(runnable_kernels().begin(), runnable_kernels().end()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace rotxor
