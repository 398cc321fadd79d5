// The generator's eight arguments: which word is which, and how a word becomes an integer.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "rotxor/run_values.h"

namespace rotxor {

inline constexpr int argument_count = 8;

// Argument k (from 1) of those after the program's name: empty ones do not count, and
// an argument beyond the last is the empty text.
std::string_view argument_text(std::span<const std::string> arguments, int k);

// Converts arguments 1 to 8 in order; the first that does not convert ends the run.
RunValues read_run_values(std::span<const std::string> arguments);

}  // namespace rotxor
