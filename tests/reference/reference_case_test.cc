// The reference model itself, held to the cases worked out by hand: the oracle must be
// right before anything is compared with it.
#include "tests/reference/reference_case.h"

#include <gtest/gtest.h>

#include "tests/support/known_cases.h"

namespace rotxor::reference {
namespace {

// The table gives no generator state, so only the two lines are compared here.
TEST(ReferenceCase, KnownCases) {
  for (const testing::KnownCase& c : testing::known_cases) {
    const Case built = build_case(c.values);
    EXPECT_EQ(built.difference, c.difference);
    EXPECT_EQ(built.base, c.base);
  }
}

// These are the lines before the flips. The case then flips position 3 of the difference, giving
// "11110010", and position 4 of the base, giving "11001011".
TEST(ReferenceCase, StepsOfTheFirstKnownCase) {
  const std::string s = "11011011";
  EXPECT_EQ(rotate_from(s, 3), "01101111");
  EXPECT_EQ(rotate_from(s, 5), "10111101");
  EXPECT_EQ(difference_line(rotate_from(s, 5), rotate_from(s, 3), 8), "11010010");
}

TEST(ReferenceCase, RotationOutsideTheLineIsTheLineItself) {
  for (const int32_t start : {7, 9, INT32_MAX, 0, -1, -4, INT32_MIN + 1}) {
    EXPECT_EQ(rotate_from("100110", start), "100110") << start;
  }
  // The last position still rotates: "0" comes first, then the five characters before it.
  EXPECT_EQ(rotate_from("100110", 6), "010011");
  EXPECT_THROW(rotate_from("100110", INT32_MIN), EIntOverflow);
  // The subtraction is made even for an empty text, so the overflow must not depend on the length.
  EXPECT_THROW(rotate_from("", INT32_MIN), EIntOverflow);
}

TEST(ReferenceCase, CopyRule) {
  const struct {
    int32_t index, count;
    const char* part;
  } cases[] = {
      {1, 5, "10110"}, {2, 3, "011"}, {0, 2, "10"}, {-9, 99, "10110"},    {5, 1, "0"},
      {6, 1, ""},      {3, -1, ""},   {3, 0, ""},   {4, INT32_MAX, "10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(copy("10110", c.index, c.count), c.part) << c.index << "," << c.count;
  }
  EXPECT_EQ(copy("", 1, 5), "");
}

TEST(ReferenceCase, GeneratorFromSeedZero) {
  Generator generator(0);
  for (const int32_t expected : {0, 3, 86, 20, 27}) EXPECT_EQ(generator.draw(100), expected);
  // With a range of -1 the draw is the state less one. This seed steps to 2147483648 and so draws
  // the largest int32_t, to which add_one cannot add.
  Generator negative(-1498392781);
  EXPECT_EQ(negative.draw(-1), 2147483647);
}

}  // namespace
}  // namespace rotxor::reference
