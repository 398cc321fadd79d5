// The values of a run, as the command line gives them, and the conversion of a text to one
// (part of rotxor.h).
#pragma once

#include "rotxor/standard.h"
#if ROTXOR_STANDARD_MET

#include <cstdint>
#include <optional>
#include <string_view>

namespace rotxor {

// The run's values, in the order the command line gives them.
struct RunValues {
  int32_t length = 0;
  int32_t ones_below = 0;
  int32_t draw_range = 0;
  int32_t start_a = 0;
  int32_t start_b = 0;
  int32_t diff_flips = 0;
  int32_t base_flips = 0;
  int32_t seed = 0;
};

// The integer a text stands for, or nothing when it is not one: leading spaces, one sign,
// decimal digits or hexadecimal ones after "$", "x", "X", "0x" or "0X", and nothing else.
std::optional<int32_t> try_parse_int32(std::string_view text);

// The same, raising EConvertError with the text when it does not convert.
int32_t parse_int32(std::string_view text);

}  // namespace rotxor

#endif
