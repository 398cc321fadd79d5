// Every kernel this processor runs gives the portable kernel's bits and states.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gen/base_predicate.h"
#include "gen/case_construction.h"
#include "gen/fast_kernels.h"
#include "gen/kernel.h"

namespace rotxor {
namespace {

// The parameter is a pointer to a kernel, and kernels are told apart by address, as the comparison
// with portable_kernel() below does.
class EveryKernel : public ::testing::TestWithParam<const Kernel*> {
 protected:
  const Kernel& kernel() const { return *GetParam(); }
};

// Copies whole 64-bit words, so the comparisons also cover the bits of the last word past the
// line's length: a kernel has to leave the same values there as the portable one.
std::vector<std::uint64_t> words_of(const BitText& text) {
  return {text.words(), text.words() + text.word_count()};
}

// Draws a line of n bits from the given state and writes the state after the last draw back, so
// that a caller can compare it or go on from it with the next line.
BitText drawn_line(const Kernel& kernel, std::int32_t n, std::uint32_t& state, std::int32_t range,
                   std::int32_t ones_below) {
  // The words start with no defined value, so fill_base has to write each of them, the partly used
  // last one included.
  BitText line = BitText::uninitialized(n);
  RandomSource source;
  source.set_state(state);
  kernel.fill_base(line.words(), static_cast<std::uint32_t>(n), source, range, ones_below);
  state = source.state();
  return line;
}

TEST(BasePredicate, AgreesWithTheDrawAtItsEdges) {
  const std::int32_t values[] = {0,         1,         2,  3,  7,    100,           12345,
                                 INT32_MAX, INT32_MIN, -1, -2, -100, INT32_MIN + 1, 1 << 30,
                                 -(1 << 30)};
  std::mt19937 random(7);
  for (const std::int32_t range : values) {
    for (const std::int32_t ones_below : values) {
      // The predicate replaces the scaling and comparison of a draw by a test whether the state
      // lies in one window of size states from low on. With range 3 and ones_below 1 the ones are
      // the states 0 to 1431655765, as 1431655766 * 3 is the first product to reach 2^32.
      const BasePredicate is_one = BasePredicate::of(range, ones_below);
      std::vector<std::uint32_t> states{0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
      // Three states on either side of both ends of the window are tried, where an error of one
      // would show. The sums are made in 64 bits and cut to 32, so an end at 2^32 wraps round to
      // state 0.
      for (const std::uint64_t edge : {std::uint64_t{is_one.low}, is_one.low + is_one.size}) {
        for (std::uint32_t d = 0; d < 3; ++d) {
          states.push_back(static_cast<std::uint32_t>(edge + d));
          states.push_back(static_cast<std::uint32_t>(edge - d - 1));
        }
      }
      for (int i = 0; i < 200; ++i) states.push_back(static_cast<std::uint32_t>(random()));
      for (const std::uint32_t state : states) {
        ASSERT_EQ(is_one(state), scale_to_range(state, range) < ones_below)
            << range << " " << ones_below << " " << state;
      }
    }
  }
}

TEST_P(EveryKernel, BaseLineAndStateAsThePortableKernel) {
  // Some rows make constant lines: 0 is below 1 and draws of range 7 are below 7, giving all ones,
  // while {0, 0} and {7, -1} give all zeros. The state after such a line has to match too, so a
  // kernel may not skip its draws.
  const struct {
    std::int32_t range, ones_below;
  } draws[] = {{2, 1}, {3, 1}, {100, 37}, {0, 1}, {0, 0}, {7, 7}, {7, -1}, {-1, 5}, {-5, -9}};
  std::mt19937 random(11);
  // Lengths to 300 cross four word boundaries and leave a last word of each possible size.
  for (std::int32_t n = 1; n <= 300; ++n) {
    for (const auto& d : draws) {
      const auto seed = static_cast<std::uint32_t>(random());
      std::uint32_t state = seed;
      std::uint32_t expected_state = seed;
      const BitText line = drawn_line(kernel(), n, state, d.range, d.ones_below);
      const BitText expected =
          drawn_line(portable_kernel(), n, expected_state, d.range, d.ones_below);
      ASSERT_EQ(words_of(line), words_of(expected)) << n << " " << d.range << " " << d.ones_below;
      ASSERT_EQ(state, expected_state) << n;
    }
  }
}

TEST_P(EveryKernel, DifferenceOfEveryRotationPair) {
  // The portable kernel takes a bit at a time: shorter lines show it as well.
  const std::int32_t longest = &kernel() == &portable_kernel() ? 100 : 300;
  std::uint32_t state = 5;
  for (std::int32_t n = 1; n <= longest; ++n) {
    // The state runs on from one length to the next, so the lines are not prefixes of one another.
    const BitText s = drawn_line(portable_kernel(), n, state, 2, 1);
    // Entry a holds the line rotated to start at position a + 1, since rotate_from counts from 1
    // and xor_rotations from 0.
    std::vector<std::vector<std::uint64_t>> rotations;
    for (std::int32_t start = 1; start <= n; ++start)
      rotations.push_back(words_of(rotate_from(s, start)));
    // One line takes the results of all pairs, so a word that a call failed to write would still
    // hold the previous pair's. Where a equals b the result has to be all zeros.
    BitText x = BitText::uninitialized(n);
    for (std::uint32_t a = 0; a < static_cast<std::uint32_t>(n); ++a) {
      for (std::uint32_t b = 0; b < static_cast<std::uint32_t>(n); ++b) {
        kernel().xor_rotations(x.words(), s.words(), static_cast<std::uint32_t>(n), a, b);
        for (std::size_t w = 0; w < x.word_count(); ++w) {
          ASSERT_EQ(x.words()[w], rotations[a][w] ^ rotations[b][w]) << n << " " << a << " " << b;
        }
      }
    }
  }
}

TEST_P(EveryKernel, FlipsAndStateAsThePortableKernel) {
  for (const std::uint32_t n : {1u, 2u, 63u, 64u, 65u, 1000u, 100003u}) {
    // Counts far above the length hit the same positions again and again: 250001 flips on 64 bits.
    // A kernel that collects flips before applying them must keep the repeats, as two flips of one
    // bit cancel.
    for (const std::uint32_t count : {1u, 7u, 8u, 31u, 32u, 33u, 1000u, 250001u}) {
      // Not made uninitialized, as in drawn_line: flips change the bits already there, so both
      // lines have to start out the same.
      BitText line(static_cast<std::int32_t>(n));
      BitText expected(static_cast<std::int32_t>(n));
      RandomSource source;
      RandomSource expected_source;
      source.seed(static_cast<std::int32_t>(n * 31 + count));
      expected_source.seed(static_cast<std::int32_t>(n * 31 + count));
      kernel().apply_flips(line.words(), n, source, count);
      portable_kernel().apply_flips(expected.words(), n, expected_source, count);
      ASSERT_EQ(words_of(line), words_of(expected)) << n << " " << count;
      ASSERT_EQ(source.state(), expected_source.state()) << n << " " << count;
    }
  }
}

TEST_P(EveryKernel, FlipsOnALineLargerThanTheCache) {
  // Long enough for a fast kernel to flip it a slice at a time.
  const std::uint32_t n = 70000001;
  const std::uint32_t count = 2000003;
  BitText line(static_cast<std::int32_t>(n));
  BitText expected(static_cast<std::int32_t>(n));
  RandomSource source;
  RandomSource expected_source;
  source.seed(-5);
  expected_source.seed(-5);
  kernel().apply_flips(line.words(), n, source, count);
  portable_kernel().apply_flips(expected.words(), n, expected_source, count);
  ASSERT_EQ(words_of(line), words_of(expected));
  ASSERT_EQ(source.state(), expected_source.state());
}

#ifdef ROTXOR_HAVE_AVX2_KERNEL
TEST(Avx2Kernel, FlipsInSlicesOfEverySizeAsThePortableKernel) {
  const auto kernels = runnable_kernels();
  // The kernel may be built in and still not run on this processor, where its instructions would
  // end the whole test program; hence the skip before any call.
  if (std::find(kernels.begin(), kernels.end(), &avx2_kernel()) == kernels.end()) {
    GTEST_SKIP() << "this processor has no AVX2";
  }
  for (const std::uint32_t n : {1u, 2u, 63u, 64u, 65u, 1000u, 100003u}) {
    for (const std::uint32_t count : {1u, 4095u, 4096u, 4097u, 3u * 4096 + 5, 50000u}) {
      // Passing the slice size directly brings slicing to short lines. With n = 1000 the size n /
      // 3 + 1 is 334 and makes slices of 334, 334 and 332, and n - 1 leaves a last slice of a
      // single position.
      for (const std::uint32_t slice : {1u, 7u, 64u, n / 3 + 1, n - 1, n}) {
        // n - 1 is 0 for the line of one bit, and slices of no length would never cover it.
        if (slice == 0) continue;
        BitText line(static_cast<std::int32_t>(n));
        BitText expected(static_cast<std::int32_t>(n));
        RandomSource source;
        RandomSource expected_source;
        source.seed(static_cast<std::int32_t>(n + count));
        expected_source.seed(static_cast<std::int32_t>(n + count));
        apply_flips_in_slices(line.words(), n, source, count, slice);
        portable_kernel().apply_flips(expected.words(), n, expected_source, count);
        ASSERT_EQ(words_of(line), words_of(expected)) << n << " " << count << " " << slice;
        ASSERT_EQ(source.state(), expected_source.state()) << n << " " << count << " " << slice;
      }
    }
  }
}
#endif

TEST_P(EveryKernel, CharactersAsThePortableKernel) {
  std::uint32_t state = 99;
  const BitText line = drawn_line(portable_kernel(), 1000, state, 3, 1);
  // The starts are multiples of 64, so each expansion begins at a word's first bit.
  for (const std::size_t first : {0u, 64u, 640u}) {
    // As 7 is odd, steps of 7 reach every remainder of a division by 32 from each start, and so
    // the various tails after whole vectors. A count of 0 is included.
    for (std::size_t count = 0; count <= 1000 - first; count += 7) {
      // Both strings begin with the same filler, which is neither digit, so a character left
      // unwritten by one kernel shows as a difference.
      std::string chars(count, '?');
      std::string expected(count, '?');
      kernel().expand(line.words(), first, count, chars.data());
      portable_kernel().expand(line.words(), first, count, expected.data());
      ASSERT_EQ(chars, expected) << first << " " << count;
    }
  }
}

TEST_P(EveryKernel, WholeCasesAsThePortableKernel) {
  std::mt19937 random(3);
  const auto pick = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  for (int round = 0; round < 300; ++round) {
    // The first 20 rounds take long lines; the others take short ones, with empty and negative
    // lengths among them.
    const std::int32_t n = round < 20 ? pick(100000, 300000) : pick(-3, 2000);
    // Braces evaluate their members from left to right, so the picks reach the same fields in each
    // run. Starts go from below 0 to beyond n. A distribution needs low <= high: at n = -3 the
    // starts still have -2 to -1, but 3 * n would be below 0, so the flips are set to 0 there.
    const RunValues values{n,
                           pick(-3, 20),
                           pick(-2, 20),
                           pick(-2, n + 2),
                           pick(-2, n + 2),
                           n > 0 ? pick(0, 3 * n) : 0,
                           n > 0 ? pick(0, 3 * n) : 0,
                           pick(INT32_MIN, INT32_MAX)};
    RandomSource source;
    RandomSource expected_source;
    source.seed(values.seed);
    expected_source.seed(values.seed);
    const CaseLines lines = build_case(values, source, kernel());
    const CaseLines expected = build_case(values, expected_source, portable_kernel());
    ASSERT_EQ(words_of(lines.difference), words_of(expected.difference)) << round;
    ASSERT_EQ(words_of(lines.base), words_of(expected.base)) << round;
  }
}

// Hashes the line's characters with 64-bit FNV-1a: xor first, then multiply, modulo 2^64. The
// kernel under test makes the characters, so its expand is checked along with its lines.
std::uint64_t fnv1a(const BitText& text, const Kernel& kernel) {
  std::string chars(static_cast<std::size_t>(text.length()), '?');
  kernel.expand(text.words(), 0, chars.size(), chars.data());
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : chars) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return hash;
}

TEST_P(EveryKernel, LargeCasesByHash) {
  // Hashes of the lines as a separate straightforward model of the construction made them.
  const struct {
    RunValues values;
    std::uint64_t difference, base;
  } cases[] = {
      {{3000017, 1, 2, 0, 0, 1000, 1000, 1}, 0x8ada1fa75024b7dfull, 0xa5dce035a8c49cbdull},
      {{4194304, 3, 10, 4194304, 1, 5000000, 3, -77}, 0x3bfa2ebf2f9d393bull, 0xf8659bb9bbf0ec46ull},
  };
  for (const auto& c : cases) {
    RandomSource source;
    source.seed(c.values.seed);
    const CaseLines lines = build_case(c.values, source, kernel());
    EXPECT_EQ(fnv1a(lines.difference, kernel()), c.difference) << c.values.length;
    EXPECT_EQ(fnv1a(lines.base, kernel()), c.base) << c.values.length;
  }
}

// Begin and end come from two calls, so runnable_kernels() has to refer to one lasting sequence.
// The kernel's name becomes part of the test's name, which GoogleTest allows only letters, digits
// and underscores and wants unique.
INSTANTIATE_TEST_SUITE_P(Kernels, EveryKernel,
                         ::testing::ValuesIn(runnable_kernels().begin(), runnable_kernels().end()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace rotxor
