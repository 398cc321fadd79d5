// The generator's eight arguments: which word is which, and how a word becomes an integer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rotxor {

// The run's values, in the order the command line gives them.
struct RunValues {
  std::int32_t length = 0;
  std::int32_t ones_below = 0;
  std::int32_t draw_range = 0;
  std::int32_t start_a = 0;
  std::int32_t start_b = 0;
  std::int32_t diff_flips = 0;
  std::int32_t base_flips = 0;
  std::int32_t seed = 0;
};

inline constexpr int argument_count = 8;

// The integer a text stands for, or nothing when it is not one: leading spaces, one sign,
// decimal digits or hexadecimal ones after "$", "x", "X", "0x" or "0X", and nothing else.
std::optional<std::int32_t> try_parse_int32(std::string_view text);

// The same, raising EConvertError with the text when it does not convert.
std::int32_t parse_int32(std::string_view text);

// Argument k (from 1) of the words after the program's name: empty words do not count, and
// an argument beyond the last word is the empty text.
std::string_view argument_text(std::span<const std::string> words, int k);

// Converts arguments 1 to 8 in order; the first that does not convert ends the run.
RunValues read_run_values(std::span<const std::string> words);

}  // namespace rotxor
