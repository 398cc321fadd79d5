// The words of a command line that arrives as one text, as on Windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rotxor {

// Splits a command line into words, the program's own name first. Characters 1 to 32
// separate words; a double quote opens a part that runs to the next double quote (or the
// end) and may hold separators; the quotes are dropped, and quoted and unquoted parts that
// touch make one word. There is no escape character. A pair of double quotes at the start
// of a word is dropped with the separators after it, so an empty argument vanishes. The
// text ends at its end or at its first NUL.
std::vector<std::string> split_command_line(std::string_view text);

}  // namespace rotxor
