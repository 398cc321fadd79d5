// Cases worked out by hand from the definition of a case: the values and the two lines.
#pragma once

#include <string>

#include "rotxor/rotxor.h"

namespace rotxor::testing {

struct KnownCase {
  RunValues values;
  const char* difference;
  const char* base;
};

inline constexpr KnownCase known_cases[] = {
    {{8, 1, 2, 3, 5, 1, 1, 0}, "11110010", "11001011"},
    {{10, 1, 2, 0, 0, 0, 0, 12345}, "1000101010", "1001111001"},  // starts drawn: 4, then 3
    {{12, 1, 2, 0, 0, 2, 2, 7}, "000010110010", "000110010011"},
    {{6, 1, 2, 9, -4, 0, 0, 3}, "000000", "100110"},  // both starts outside the line
    {{0, 1, 2, 0, 0, 0, 0, 0}, "", ""},
    {{-7, 1, 2, 0, 0, -3, 0, 0}, "", ""},
    {{5, 1, 0, 2, 4, 0, 0, 9}, "00000", "11111"},  // range 0: every draw is 0
    {{5, 0, 0, 2, 4, 0, 0, 9}, "00000", "00000"},
    {{5, -3, 7, 2, 4, 0, 0, 9}, "00000", "00000"},  // nothing is below ones_below
    {{5, 7, 7, 2, 4, 0, 0, 9}, "00000", "11111"},   // every draw is below
};

// The bytes rotxor_fixed writes: "1"s at 52 and 53 of the difference line, at 51 of the base.
inline const std::string fixed_case_bytes = std::string(51, '0') + "11" + std::string(47, '0') +
                                            "\r\n" + std::string(50, '0') + "1" +
                                            std::string(49, '0') + "\r\n";

}  // namespace rotxor::testing
