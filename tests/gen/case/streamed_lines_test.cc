// Streamed lines have the bytes, the draws and the failures of the reference case, read in
// blocks of any size and with every kernel.
#include "gen/case/streamed_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gen/case/line_holding.h"
#include "tests/support/case_result.h"

namespace rotxor {
namespace {

class StreamedLinesByEveryKernel : public ::testing::TestWithParam<const Kernel*> {
 protected:
  void expect_reference(const RunValues& values, const std::vector<size_t>& blocks) const {
    const CaseOptions options = testing::streaming_options(*GetParam());
    ASSERT_TRUE(std::holds_alternative<StreamedLinesPlan>(plan_run(values, options, 1).lines))
        << values;
    ASSERT_EQ(testing::built_case(values, options, blocks), testing::reference_case(values))
        << values;
  }
};

// The most flips a streamed line of this length takes under the streaming options.
int32_t most_flips(int32_t length) {
  return std::min(length, static_cast<int32_t>(streamed_flip_capacity(length, 0)));
}

TEST_P(StreamedLinesByEveryKernel, SmallLinesWithEveryStartPair) {
  // Blocks of one word and of a few, so that the wraps fall inside blocks and at their edges.
  const std::vector<size_t> blocks{1, 3, 2};
  for (int32_t n = 1; n <= 70; ++n) {
    for (int32_t a = 0; a <= n; ++a) {
      for (int32_t b = 0; b <= n; ++b) {
        const int32_t flips = std::min(3, most_flips(n));
        ASSERT_NO_FATAL_FAILURE(
            expect_reference({n, 1, 2, a, b, flips, std::min(2, flips), n * 7919 + a - b}, blocks));
      }
    }
  }
}

TEST_P(StreamedLinesByEveryKernel, RandomValuesUpTo300) {
  std::mt19937 random(41);
  const int32_t ranges[] = {2, 3, 100, -7, INT32_MAX, INT32_MIN, 1, 0};
  for (int trial = 0; trial < 3000; ++trial) {
    const auto n = static_cast<int32_t>(1 + random() % 300);
    const auto pick_start = [&] {
      const uint32_t kind = random() % 5;
      if (kind == 0) return 0;
      if (kind == 1) return static_cast<int32_t>(random() % 3) - 1;  // outside the line
      if (kind == 2) return n - static_cast<int32_t>(random() % 2);
      return static_cast<int32_t>(1 + random() % static_cast<uint32_t>(n));
    };
    const int32_t range = ranges[random() % std::size(ranges)];
    const int32_t ones_below[] = {0, 1, range / 2, static_cast<int32_t>(random())};
    const auto most = static_cast<uint32_t>(most_flips(n));
    const RunValues values{n,
                           ones_below[random() % std::size(ones_below)],
                           range,
                           pick_start(),
                           pick_start(),
                           static_cast<int32_t>(random() % (most + 2)) - 1,
                           static_cast<int32_t>(random() % (most + 2)) - 1,
                           static_cast<int32_t>(random())};
    ASSERT_NO_FATAL_FAILURE(expect_reference(values, {1 + random() % 6}));
  }
}

TEST_P(StreamedLinesByEveryKernel, LongLinesInWholeBlocks) {
  // Blocks of the size the program reads, and ones that end inside the streams' own.
  for (const RunValues& values : {
           RunValues{1000003, 1, 2, 0, 0, 200, 300, 5},
           RunValues{1000003, 1, 3, 1000003, 1, 0, 1000, 6},
           RunValues{1 << 20, 2, 5, 2, 1 << 20, 1000, 0, 7},
           RunValues{1 << 20, 3, 1, 2, 1 << 20, 1000, 0, 7},  // every bit a "1"
       }) {
    ASSERT_NO_FATAL_FAILURE(expect_reference(values, {4096, 2049, 12000}));
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, StreamedLinesByEveryKernel,
                         ::testing::ValuesIn(runnable_kernels().begin(), runnable_kernels().end()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace rotxor
