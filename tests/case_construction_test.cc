/*
 * Checks how a case's two lines are built, from whole runs with known results down to the
 * rotation, copying and bit flipping beneath them. The whole-run tests go through build, which
 * starts a fresh random source from the run's own seed, so equal values give equal lines. The last
 * test relies on this: it replays the first draws of a run and compares runs that differ only in
 * their flips.
 */
#include "gen/case_construction.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "gen/errors.h"

namespace rotxor {
namespace {

CaseLines build(const RunValues& values) {
  RandomSource source;
  source.seed(values.seed);
  return build_case(values, source, portable_kernel());
}

// The run values are listed by position: length, ones_below, range, the two rotation starts, the
// two flip counts and the seed. The expected difference line comes before the base line.
struct KnownCase {
  RunValues values;
  const char* difference;
  const char* base;
};

TEST(BuildCase, KnownCases) {
  // A start of 0 is drawn from the source, while one outside the line, such as 9 or -4 for length
  // 6, leaves the line unrotated, so two of them give a difference of zeros. A base bit is 1 where
  // its draw is below ones_below: at range 0 the draw 0 is below 1 but not below 0. Lengths of 0
  // and less give empty lines.
  const KnownCase cases[] = {
      {{8, 1, 2, 3, 5, 1, 1, 0}, "11110010", "11001011"},
      {{10, 1, 2, 0, 0, 0, 0, 12345}, "1000101010", "1001111001"},
      {{12, 1, 2, 0, 0, 2, 2, 7}, "000010110010", "000110010011"},
      {{6, 1, 2, 9, -4, 0, 0, 3}, "000000", "100110"},
      {{0, 1, 2, 0, 0, 0, 0, 0}, "", ""},
      {{-7, 1, 2, 0, 0, -3, 0, 0}, "", ""},
      {{5, 1, 0, 2, 4, 0, 0, 9}, "00000", "11111"},  // range 0: every draw is 0
      {{5, 0, 0, 2, 4, 0, 0, 9}, "00000", "00000"},
      {{5, -3, 7, 2, 4, 0, 0, 9}, "00000", "00000"},  // nothing is below ones_below
      {{5, 7, 7, 2, 4, 0, 0, 9}, "00000", "11111"},   // every draw is below
  };
  for (const KnownCase& c : cases) {
    const CaseLines lines = build(c.values);
    EXPECT_EQ(lines.difference.to_string(), c.difference) << c.values.length;
    EXPECT_EQ(lines.base.to_string(), c.base) << c.values.length;
  }
}

TEST(BuildCase, RotationsAndDifferenceOfTheFirstKnownCase) {
  // This is the base before its flip: starting at position 3 gives 011011 followed by 11, and at
  // position 5 gives 1011 followed by 1101. KnownCases expects the same lines after one flip each,
  // at position 3 of the difference and position 4 of the base.
  const BitText s = BitText::from_chars("11011011");
  const BitText ra = rotate_from(s, 3);
  const BitText rb = rotate_from(s, 5);
  EXPECT_EQ(ra.to_string(), "01101111");
  EXPECT_EQ(rb.to_string(), "10111101");
  EXPECT_EQ(difference_line(rb, ra, 8).to_string(), "11010010");
}

TEST(BuildCase, RotationOutsideTheLineIsTheLineItself) {
  const BitText s = BitText::from_chars("100110");
  for (const std::int32_t start : {7, 9, INT32_MAX, 0, -1, -4, INT32_MIN + 1}) {
    EXPECT_EQ(rotate_from(s, start).to_string(), "100110") << start;
  }
  EXPECT_EQ(rotate_from(s, 6).to_string(), "010011");
  // INT32_MIN is the one start from which 1 cannot be subtracted; the neighbour INT32_MIN + 1
  // passes above. The empty line raises too, so being empty does not bypass the overflow.
  EXPECT_THROW(rotate_from(s, INT32_MIN), EIntOverflow);
  EXPECT_THROW(rotate_from(BitText(), INT32_MIN), EIntOverflow);
}

TEST(BuildCase, CopyRule) {
  const BitText text = BitText::from_chars("10110");
  const struct {
    std::int32_t index, count;
    const char* part;
  } cases[] = {
      {1, 5, "10110"}, {2, 3, "011"}, {0, 2, "10"}, {-9, 99, "10110"},    {5, 1, "0"},
      {6, 1, ""},      {3, -1, ""},   {3, 0, ""},   {4, INT32_MAX, "10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(copy(text, c.index, c.count).to_string(), c.part) << c.index << "," << c.count;
  }
  EXPECT_EQ(copy(BitText(), 1, 5).to_string(), "");
}

TEST(BuildCase, FlipBit) {
  EXPECT_EQ(flip_bit('0'), '1');
  EXPECT_EQ(flip_bit('1'), '0');
}

TEST(BuildCase, FailuresInTheirOrder) {
  const auto class_of = [](const RunValues& values) -> std::string {
    try {
      build(values);
    } catch (const Exception& error) {
      return error.class_name();
    }
    return "none";
  };
  // seed(-1498392781) makes the first draw(-1) return 2147483647, so adding 1 overflows.
  const struct {
    RunValues values;
    const char* error;
  } cases[] = {
      {{0, 1, 2, 0, 0, 1, 0, 0}, "ERangeError"},
      {{0, 1, 2, 0, 0, 0, 1, 0}, "ERangeError"},
      {{-3, 1, 2, 0, 0, 0, 5, 0}, "ERangeError"},
      {{-1, 1, 2, 5, 5, 1, 0, -1498392781}, "EIntOverflow"},
      {{-1, 1, 2, 0, 5, 0, 0, -1498392781}, "EIntOverflow"},
      {{5, 1, 2, INT32_MIN, 1, 0, 0, 0}, "EIntOverflow"},
      {{5, 1, 2, 1, INT32_MIN, 0, 0, 0}, "EIntOverflow"},
      {{0, 1, 2, INT32_MIN, 1, 1, 0, 0}, "EIntOverflow"},  // the rotation comes before flips
      {{0, 1, 2, 0, 0, 0, 0, 0}, "none"},
      {{0, 1, 2, 0, 0, -1, INT32_MIN, 0}, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(class_of(c.values), c.error) << c.values.length;
}

TEST(BuildCase, Properties) {
  std::mt19937 random(2024);
  const auto pick = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  for (int round = 0; round < 400; ++round) {
    RunValues values{
        pick(1, 300), pick(-2, 12), pick(0, 10), 0, 0, 0, 0, pick(INT32_MIN, INT32_MAX)};
    values.start_a = pick(-3, values.length + 3);
    // Equal starts of 0 are still drawn separately and may differ, which is why the check below
    // compares a and b rather than the round number.
    values.start_b = round % 4 == 0 ? values.start_a : pick(-3, values.length + 3);
    const CaseLines plain = build(values);

    // Before its flips the difference line is the XOR of the two rotations of the base.
    RandomSource starts;
    starts.seed(values.seed);
    // The replay works only while the starts are the first draws of a run, a before b, and a given
    // start uses up no draw.
    const std::int32_t a = values.start_a != 0 ? values.start_a : starts.draw(values.length) + 1;
    const std::int32_t b = values.start_b != 0 ? values.start_b : starts.draw(values.length) + 1;
    EXPECT_EQ(plain.difference.to_string(),
              difference_line(rotate_from(plain.base, b), rotate_from(plain.base, a), values.length)
                  .to_string());
    if (a == b) {
      EXPECT_EQ(plain.difference.to_string(), std::string(plain.difference.length(), '0'));
    }

    // Flips change a line in at most as many places as there are flips, of the same parity.
    values.diff_flips = pick(0, 9);
    values.base_flips = pick(0, 9);
    // Both runs share their starts and base bits because flips are drawn after them. Flips at 7, 7
    // and 2 change one place, since the second undoes the first: 1 is at most 3, and both are odd.
    const CaseLines flipped = build(values);
    const auto changed = [](const BitText& x, const BitText& y) {
      int count = 0;
      // Positions in a line count from 1, so the last one is length itself.
      for (std::int32_t i = 1; i <= x.length(); ++i) count += x.at(i) != y.at(i);
      return count;
    };
    const int diff_changes = changed(plain.difference, flipped.difference);
    const int base_changes = changed(plain.base, flipped.base);
    EXPECT_LE(diff_changes, values.diff_flips);
    EXPECT_EQ(diff_changes % 2, values.diff_flips % 2);
    EXPECT_LE(base_changes, values.base_flips);
    EXPECT_EQ(base_changes % 2, values.base_flips % 2);
  }
}

}  // namespace
}  // namespace rotxor
