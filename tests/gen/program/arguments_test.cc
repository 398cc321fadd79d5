/*
 * Pins how command words become the eight values of a run. A table drives the integer parser
 * through accepted and refused texts; the raising form is then checked for its message and class.
 * The later tests rest on that grammar: words are looked up by their place among the non-empty
 * ones, and whole runs are read in order until a text fails.
 */
#include "gen/program/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/errors/raise_error.h"

namespace rotxor {
namespace {

struct Conversion {
  const char* text;
  // Empty for a text that must be refused.
  std::optional<int32_t> value;
};

TEST(ParseInt32, AcceptsExactlyItsGrammar) {
  // Hexadecimal texts may fill all 32 bits and are read as two's complement, the sign applied
  // afterwards: $FFFFFFFF is -1, so -$FFFFFFFF is 1, and -$80000000 wraps back to INT32_MIN.
  // Decimal texts must fit the signed range with their sign, so 2147483648 is refused though
  // -2147483648 is taken.
  const Conversion cases[] = {
      {"0", 0},
      {"007", 7},
      {" 12", 12},
      {"   -3", -3},
      {"+5", 5},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"00000000002147483647", 2147483647},
      {"0x1F", 31},
      {"0X1f", 31},
      {"$1f", 31},
      {"x1F", 31},
      {"X1F", 31},
      {"-$10", -16},
      {"+$10", 16},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"-$80000000", INT32_MIN},
      {"-$FFFFFFFF", 1},
      {"$7FFFFFFF", INT32_MAX},
      {"$00000000000FFFFFFFF", -1},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"12 ", std::nullopt},
      {"1 2", std::nullopt},
      {"\t12", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"+2147483648", std::nullopt},
      {"21474836470", std::nullopt},
      {"99999999999", std::nullopt},
      {"$100000000", std::nullopt},
      {"1e3", std::nullopt},
      {"1.0", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"-x", std::nullopt},
      {"--5", std::nullopt},
      {"+-5", std::nullopt},
      {"- 5", std::nullopt},
      {"0x-5", std::nullopt},
      {"00x5", std::nullopt},
      {"$G", std::nullopt},
      {"0b101", std::nullopt},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(try_parse_int32(c.text), c.value) << "text: '" << c.text << "'";
  }
}

TEST(ParseInt32, FailureNamesTheTextUnchanged) {
  try {
    // The trailing space makes this fail; a leading one alone is accepted.
    parse_int32(" 12 ");
    FAIL() << "no error raised";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.message(), "' 12 ' is not a valid integer value");
    EXPECT_STREQ(error.class_name(), "EConvertError");
  }
}

TEST(Arguments, EmptyWordsDoNotCountAndMissingOnesAreEmpty) {
  const std::vector<std::string> words{"", "a", "", "", "b", "c"};
  EXPECT_EQ(argument_text(words, 1), "a");
  EXPECT_EQ(argument_text(words, 2), "b");
  EXPECT_EQ(argument_text(words, 3), "c");
  EXPECT_EQ(argument_text(words, 4), "");
}

TEST(Arguments, ValuesInOrderAndExtraWordsIgnored) {
  // The empty word takes no place, so "5" becomes start_b; "junk" is the ninth non-empty word and
  // would raise if it were converted.
  const std::vector<std::string> words{"8", "1", "2", "3", "", "5", "-1", "$10", "-7", "junk"};
  const RunValues v = read_run_values(words);
  EXPECT_EQ((std::vector<int32_t>{v.length, v.ones_below, v.draw_range, v.start_a, v.start_b,
                                  v.diff_flips, v.base_flips, v.seed}),
            (std::vector<int32_t>{8, 1, 2, 3, 5, -1, 16, -7}));
}

TEST(Arguments, FirstTextThatDoesNotConvertEndsTheRun) {
  const auto message_for = [](const std::vector<std::string>& words) {
    try {
      read_run_values(words);
    } catch (const EConvertError& error) {
      return std::string(error.message());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message_for({"5", "1", "2", "3", "x", "1", "1", "0"}),
            "'x' is not a valid integer value");
  // Two texts are bad here, and the earlier place decides the error.
  EXPECT_EQ(message_for({"5", "y", "2", "3", "x", "1", "1", "0"}),
            "'y' is not a valid integer value");
  // The fourth value has no word, so it is read as empty text, which does not convert.
  EXPECT_EQ(message_for({"5", "1", "2"}), "'' is not a valid integer value");
}

}  // namespace
}  // namespace rotxor
