// The generic kernel's base line and characters one bit at a time, in standard C++: the
// forms for a compiler without vector extensions, and the characters of a line's last bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gen/flips/state_interval.h"
#include "rotxor/random_source.h"

namespace rotxor::generic_scalar {

// One draw after another, bit i of the words from the state i + 1 steps on.
inline void draw_words_scalar(uint64_t* words, size_t count, uint32_t start,
                              const StateInterval& is_one) {
  for (size_t i = 0; i < 64 * count; ++i) {
    start = lcg_step(start);
    words[i / 64] = (i % 64 ? words[i / 64] : 0) | uint64_t{is_one.contains(start)} << i % 64;
  }
}

// A bit at a time.
inline void expand_scalar(const uint64_t* words, size_t first_bit, size_t count, char* out) {
  const uint64_t* word = words + first_bit / 64;
  for (size_t i = 0; i < count; ++i) out[i] = (word[i / 64] >> (i % 64)) & 1 ? '1' : '0';
}

}  // namespace rotxor::generic_scalar
