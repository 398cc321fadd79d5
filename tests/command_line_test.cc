/*
 * Checks how a command line is split into words, through one table of texts and the words expected
 * from each.
 */
#include "common/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rotxor {
namespace {

using Words = std::vector<std::string>;

// Control characters separate words as blanks do, and quotes join their text to the word around
// them without staying in it. A word left empty by closed quotes is dropped, yet a lone quote at
// the end gives an empty word.
TEST(SplitCommandLine, Table) {
  const struct {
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

}  // namespace
}  // namespace rotxor
