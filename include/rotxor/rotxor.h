// rotxor: test cases for a problem about cyclic rotations of bit strings. A case is two
// lines of "0"/"1" of one length: the difference line, which marks where two rotations of a
// random base line differ, and the base line; both may carry random flips. The same values
// give the same case on every platform. Failures are thrown as the classes of errors.h, all
// derived from std::exception.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rotxor/errors.h"
#include "rotxor/random_source.h"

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

// The integer a text stands for, or nothing when it is not one: leading spaces, one sign,
// decimal digits or hexadecimal ones after "$", "x", "X", "0x" or "0X", and nothing else.
std::optional<std::int32_t> try_parse_int32(std::string_view text);

// The same, raising EConvertError with the text when it does not convert.
std::int32_t parse_int32(std::string_view text);

// The case of `values`, drawn from a source seeded with values.seed, as rotxor_gen writes
// it but without the line ends.
struct CaseText {
  std::string difference;
  std::string base;
};
CaseText generate_case(const RunValues& values);

}  // namespace rotxor
