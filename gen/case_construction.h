// The case: a random base line, two cyclic rotations of it, the difference line that marks
// where they differ, and random flips on both lines. The order of the draws is part of the
// output: the same values and seed give the same case everywhere.
#pragma once

#include <cstdint>

#include "gen/arguments.h"
#include "gen/bit_text.h"
#include "gen/kernel.h"
#include "rotxor/random_source.h"

namespace rotxor {

struct CaseLines {
  BitText difference;  // written first
  BitText base;
};

// A start of 0 is drawn, from 1 to the length; any other start is kept.
std::int32_t drawn_start(std::int32_t start, std::int32_t length, RandomSource& source);

// How far the rotation that starts at `start` is shifted against the line, by the same
// steps as rotate_from; raises EIntOverflow for a start of -2147483648.
std::uint32_t rotation_shift(std::int32_t length, std::int32_t start);

// Builds the case from the run's values with the seeded source, after all flips.
CaseLines build_case(const RunValues& values, RandomSource& source);
CaseLines build_case(const RunValues& values, RandomSource& source, const Kernel& kernel);

// The rotation of s that starts at `start`: s from `start` to the end, then s up to just
// before `start`. A start outside 1 .. length gives s itself.
BitText rotate_from(const BitText& s, std::int32_t start);

// "1" where rb and ra differ, for `length` positions (none when length is 0 or less).
BitText difference_line(const BitText& rb, const BitText& ra, std::int32_t length);

}  // namespace rotxor
