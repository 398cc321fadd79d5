// Every kernel this processor runs gives the portable kernel's bits and states, and so does
// the generic kernel's form for a compiler without vector extensions, built here.
#include "gen/kernels/kernel.h"
#include "gen/kernels/avx2_target.h"
#include "gen/kernels/cpu_features.h"
#include "gen/kernels/kernel_list.h"
#include "gen/kernels/kernel_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "gen/case/bit_text.h"
#include "gen/flips/progress.h"
#include "gen/flips/state_interval.h"
#include "gen/kernels/generic/scalar.h"
#include "gen/kernels/generic/vectors.h"
#include "tests/support/case_result.h"
#include "tests/support/zeroed_line.h"

namespace rotxor {

namespace {

// The generic kernel's forms for a compiler without vector extensions.
const Kernel generic_scalar_kernel{
    "generic_scalar",
    cpu_feature::none,
    kernel_parts::fill_base_line<generic_scalar::draw_words_scalar>,
    kernel_parts::xor_rotations_in_runs<bit_words::xor_inner_windows>,
    generic_kernel().apply_flips,
    generic_scalar::expand_scalar};

// Every kernel this build has that this processor runs, and those forms.
std::vector<const Kernel*> fast_kernels() {
  std::vector<const Kernel*> fast(runnable_kernels().begin(), runnable_kernels().end());
  fast.push_back(&generic_scalar_kernel);
  return fast;
}

class FastKernel : public ::testing::TestWithParam<const Kernel*> {
 protected:
  const Kernel& kernel() const { return *GetParam(); }
};

std::vector<uint64_t> words_of(const BitText& text) {
  return {text.words(), text.words() + text.word_count()};
}

BitText drawn_line(const Kernel& kernel, int32_t n, uint32_t& state, int32_t range,
                   int32_t ones_below) {
  BitText line = zeroed_line(n);
  RandomSource source;
  source.set_state(state);
  kernel.fill_base(line.words(), static_cast<uint32_t>(n), source, range, ones_below);
  state = source.state();
  return line;
}

TEST_P(FastKernel, BaseLineAndState) {
  const struct {
    int32_t range, ones_below;
  } draws[] = {{2, 1}, {3, 1}, {100, 37}, {0, 1}, {0, 0}, {7, 7}, {7, -1}, {-1, 5}, {-5, -9}};
  std::mt19937 random(11);
  for (int32_t n = 1; n <= 300; ++n) {
    for (const auto& d : draws) {
      const auto seed = static_cast<uint32_t>(random());
      uint32_t state = seed;
      uint32_t expected_state = seed;
      const BitText line = drawn_line(kernel(), n, state, d.range, d.ones_below);
      const BitText expected =
          drawn_line(portable_kernel(), n, expected_state, d.range, d.ones_below);
      ASSERT_EQ(words_of(line), words_of(expected)) << n << " " << d.range << " " << d.ones_below;
      ASSERT_EQ(state, expected_state) << n;
    }
  }
}

TEST_P(FastKernel, BaseLineDrawsAtTheEdgesOfAOne) {
  // A draw's state planted at each edge of the states that draw a "1" (the first and last
  // of them, the one before and the first past), at each edge of a word's lanes.
  const struct { int32_t range, ones_below; } draws[] = {{2, 1}, {100, 37}, {7, -1}, {-5, -9}};
  constexpr int32_t n = 200;
  for (const auto& d : draws) {
    const StateInterval is_one = StateInterval::drawing_below(d.range, d.ones_below);
    const auto past = static_cast<uint32_t>(is_one.low + is_one.size);
    for (const uint32_t edge : {is_one.low, is_one.low - 1, past - 1, past}) {
      for (const uint64_t k : {0, 1, 7, 8, 31, 32, 63, 64, 127, 199}) {
        // Draw k + 1 (from 1) has the edge's state: k + 1 steps back, 2^32 - k - 1 on.
        const uint32_t start = lcg_steps((uint64_t{1} << 32) - (k + 1))(edge);
        uint32_t state = start;
        uint32_t expected_state = start;
        ASSERT_EQ(words_of(drawn_line(kernel(), n, state, d.range, d.ones_below)),
                  words_of(drawn_line(portable_kernel(), n, expected_state, d.range, d.ones_below)))
            << d.range << " " << d.ones_below << ", state " << edge << " at draw " << k;
      }
    }
  }
}

TEST_P(FastKernel, DifferenceOfEveryRotationPair) {
  uint32_t state = 5;
  for (int32_t n = 1; n <= 300; ++n) {
    const auto bits = static_cast<uint32_t>(n);
    const BitText s = drawn_line(portable_kernel(), n, state, 2, 1);
    // Rotation a XOR rotation b is (rotation a XOR s) XOR (rotation b XOR s).
    std::vector<std::vector<uint64_t>> against_s;
    BitText x = zeroed_line(n);
    for (uint32_t a = 0; a < bits; ++a) {
      portable_kernel().xor_rotations(x.words(), s.words(), bits, a, 0, 0, x.word_count());
      against_s.push_back(words_of(x));
    }
    for (uint32_t a = 0; a < bits; ++a) {
      for (uint32_t b = 0; b < bits; ++b) {
        // All words at once, and in two parts that meet at a word the shifts choose.
        const size_t words = x.word_count();
        const size_t cut = words > 1 ? (a + b) % words : 0;
        kernel().xor_rotations(x.words(), s.words(), bits, a, b, 0, words);
        for (size_t w = 0; w < words; ++w) {
          ASSERT_EQ(x.words()[w], against_s[a][w] ^ against_s[b][w]) << n << " " << a << " " << b;
        }
        kernel().xor_rotations(x.words() + cut, s.words(), bits, a, b, cut, words - cut);
        kernel().xor_rotations(x.words(), s.words(), bits, a, b, 0, cut);
        for (size_t w = 0; w < words; ++w) {
          ASSERT_EQ(x.words()[w], against_s[a][w] ^ against_s[b][w])
              << n << " " << a << " " << b << " cut " << cut;
        }
      }
    }
  }
}

// The end of the last span its flips told final.
struct LastTold final : flips::FlipProgress {
  void flipped_below(uint32_t positions) override { last = positions; }
  uint32_t last = 0;
};

TEST_P(FastKernel, FlipsAndState) {
  // Counts around the batches and chunks a kernel draws, on lines short and long, the
  // longest too large for the cache; by one worker and by three, in every way of flipping.
  const struct {
    uint32_t n;
    std::vector<uint32_t> counts;
  } rows[] = {
      {1, {1, 7, 8, 31, 32, 33, 63, 64, 65, 4097, 250001, 1100003}},
      {63, {1, 32, 33, 1000, 3 * 4096 + 5}},
      {64, {1, 32, 33, 1000, 3 * 4096 + 5}},
      {65, {1, 32, 33, 1000, 3 * 4096 + 5}},
      {1000, {1, 7, 4096, 50000}},
      {100003, {1, 33, 4097, 250001, 1100003}},
      {70000001, {2000003}},
      // Gathered in buckets: by three workers, and by one on a line of more than 12 slices.
      {134217793, {1048577}},
      {420000001, {1048577}},
  };
  Workers one;
  Workers three(3);
  for (const auto& row : rows) {
    for (const uint32_t count : row.counts) {
      BitText expected = zeroed_line(static_cast<int32_t>(row.n));
      RandomSource expected_source;
      expected_source.seed(static_cast<int32_t>(row.n * 31 + count));
      portable_kernel().apply_flips(expected.words(), row.n, expected_source, count,
                                    flips::AsDrawn{}, one, nullptr);
      for (Workers* workers : {&one, &three}) {
        BitText line = zeroed_line(static_cast<int32_t>(row.n));
        RandomSource source;
        source.seed(static_cast<int32_t>(row.n * 31 + count));
        const flips::FlipPlan plan =
            flips::plan_flips(row.n, count, workers->wanted(), flips::FlipTuning{}, true);
        LastTold told;
        kernel().apply_flips(line.words(), row.n, source, count, plan, *workers, &told);
        ASSERT_EQ(words_of(line), words_of(expected)) << row.n << " " << count;
        ASSERT_EQ(source.state(), expected_source.state()) << row.n << " " << count;
        // Buckets tell of their spans, the last at the line's end; other ways tell nothing.
        EXPECT_EQ(told.last, std::holds_alternative<flips::Buckets>(plan) ? row.n : 0)
            << row.n << " " << count;
      }
    }
  }
}

TEST_P(FastKernel, Characters) {
  uint32_t state = 99;
  const BitText line = drawn_line(portable_kernel(), 1000, state, 3, 1);
  for (const size_t first : {0u, 64u, 640u}) {
    for (size_t count = 0; count <= 1000 - first; count += 7) {
      std::string chars(count, '?');
      std::string expected(count, '?');
      kernel().expand(line.words(), first, count, chars.data());
      portable_kernel().expand(line.words(), first, count, expected.data());
      ASSERT_EQ(chars, expected) << first << " " << count;
    }
  }
}

TEST_P(FastKernel, WholeCases) {
  std::mt19937 random(3);
  const auto pick = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  for (int round = 0; round < 300; ++round) {
    const int32_t n = round < 20 ? pick(100000, 300000) : pick(-3, 2000);
    const RunValues values{n,
                           pick(-3, 20),
                           pick(-2, 20),
                           pick(-2, n + 2),
                           pick(-2, n + 2),
                           n > 0 ? pick(0, 3 * n) : 0,
                           n > 0 ? pick(0, 3 * n) : 0,
                           pick(INT32_MIN, INT32_MAX)};
    ASSERT_EQ(testing::built_case(values, CaseOptions::for_kernel(kernel())),
              testing::reference_case(values))
        << values;
  }
}

TEST_P(FastKernel, LargeCasesAreTheReferenceCase) {
  for (const RunValues& values : {RunValues{3000017, 1, 2, 0, 0, 1000, 1000, 1},
                                  RunValues{4194304, 3, 10, 4194304, 1, 5000000, 3, -77}}) {
    ASSERT_EQ(testing::built_case(values, CaseOptions::for_kernel(kernel())),
              testing::reference_case(values))
        << values;
  }
}

TEST_P(FastKernel, AnUnflippedDifferenceLineMadeAsItIsRead) {
  // Read whole, and in blocks of a word, of odd sizes and of more than the bits made at a
  // time, the rotations wrapping inside them; read whole, a line's last block of bits may
  // hold its last bit alone.
  const std::vector<std::vector<size_t>> reads = {{}, {1, 511, 512, 513, 4000, 97}};
  for (const RunValues& values :
       {RunValues{300001, 1, 2, 0, 0, 0, 0, 11}, RunValues{262144, 3, 7, 262144, 100000, -1, 0, 5},
        RunValues{70000, 2, 3, 69999, -4, 0, INT32_MIN, 8},
        RunValues{98305, 1, 2, 5, 98305, 0, 0, 3}}) {
    const testing::CaseResult expected = testing::reference_case(values);
    for (const std::vector<size_t>& blocks : reads) {
      ASSERT_EQ(testing::built_case(values, CaseOptions::for_kernel(kernel()), blocks), expected)
          << values << " in " << blocks.size() << " sizes";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, FastKernel, ::testing::ValuesIn(fast_kernels()),
                         [](const auto& info) { return std::string(info.param->name); });

#if defined(ROTXOR_UNALIGNED_MOVES)
// Where the stack is aligned to 16 bytes only, each aligned move of a vector is assembled
// as the unaligned one: one of 32 bytes to an odd address stores them instead of faulting.
ROTXOR_TARGET_AVX2 void move_aligned_to(unsigned char* to) {
  using Bytes = unsigned char[32];
  asm volatile(
      "vpcmpeqd %%ymm0, %%ymm0, %%ymm0\n\tvmovdqa %%ymm0, %0\n\t"
      "vmovaps %%ymm0, %1\n\tvmovapd %%ymm0, %2\n\tvzeroupper"
      : "=m"(*reinterpret_cast<Bytes*>(to)), "=m"(*reinterpret_cast<Bytes*>(to + 32)),
        "=m"(*reinterpret_cast<Bytes*>(to + 64))
      :
      : "xmm0");
}

TEST(AlignedMoves, AreMadeUnaligned) {
  if (!detected_cpu_features().includes(cpu_feature::avx2)) GTEST_SKIP() << "no AVX2";
  alignas(32) unsigned char bytes[98] = {};
  move_aligned_to(bytes + 1);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(std::count(bytes + 1, bytes + 97, 0xff), 96);
  EXPECT_EQ(bytes[97], 0);
}
#endif

}  // namespace
}  // namespace rotxor
