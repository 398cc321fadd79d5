/*
 * Pins down how split_command_line cuts a command line into words, through a table of whole lines
 * and a sweep over the separator codes.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rotxor {
namespace {

using Words = std::vector<std::string>;

// A pair of quotes with nothing in it adds no word, while a lone quote at the end gives an empty
// one.
TEST(SplitCommandLine, Table) {
  const struct {
    // A string with its own length lets the last row carry a NUL, where splitting stops.
    std::string text;
    Words words;
  } cases[] = {
      {"", {}},
      {"gen", {"gen"}},
      {"gen 1 2  3", {"gen", "1", "2", "3"}},
      {"  gen\t1\r\n2\x01"
       "3\x1f"
       "4 ",
       {"gen", "1", "2", "3", "4"}},
      {"gen \"a b\" c", {"gen", "a b", "c"}},
      {"gen x\"a b\"y", {"gen", "xa by"}},
      {"gen \"a\"\"b\"", {"gen", "ab"}},
      {"gen a\"\"b", {"gen", "ab"}},
      {"gen \"unterminated  part", {"gen", "unterminated  part"}},
      {"gen \"", {"gen", ""}},
      {"gen \"\" 5", {"gen", "5"}},
      {"gen \"\"   \"\" 5", {"gen", "5"}},
      {"gen \"\"5", {"gen", "5"}},
      {"gen \"\"\"x y\"", {"gen", "x y"}},
      {"gen 1 \"\"", {"gen", "1"}},
      {"gen 1 \"\"  ", {"gen", "1"}},
      {"gen \" \"", {"gen", " "}},
      {"gen a\\\"b c\"", {"gen", "a\\b c"}},
      {"gen \xe9t\xe9 !", {"gen", "\xe9t\xe9", "!"}},
      {std::string("gen 1\0 2", 8), {"gen", "1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_command_line(c.text), c.words) << c.text;
}

TEST(SplitCommandLine, EveryCodeFrom1To32Separates) {
  for (int code = 1; code <= 32; ++code) {
    const std::string text = std::string("gen a") + static_cast<char>(code) + "b";
    EXPECT_EQ(split_command_line(text), (Words{"gen", "a", "b"})) << code;
    // The same code between quotes stays in the word: text.substr(4, 3) is "a", the code and "b".
    EXPECT_EQ(split_command_line("gen \"a" + text.substr(5, 1) + "b\""),
              (Words{"gen", text.substr(4, 3)}))
        << code;
  }
  // Code 33 is the first that separates nothing. The literal is split because \x21 would take the
  // "b" as another hex digit.
  EXPECT_EQ(split_command_line("gen a\x21"
                               "b\x7f\x80"),
            (Words{"gen", "a!b\x7f\x80"}));
}

}  // namespace
}  // namespace rotxor
