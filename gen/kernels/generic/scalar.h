// The words kernel's base line and characters in plain C++, for a compiler without vector
// extensions, and against which the tests hold the vector forms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gen/bits/bit_words.h"
#include "gen/flips/state_interval.h"
#include "rotxor/random_source.h"

namespace rotxor::words_plain {

// Lane j draws bit j of every word.
inline void draw_words_plain(uint64_t* words, size_t count, uint32_t start,
                             const StateInterval& is_one) {
  constexpr size_t lanes = 64;
  auto state = bit_words::lane_states<lanes>(start);
  constexpr LcgStep word_step = lcg_steps(lanes);
  for (size_t w = 0; w < count; ++w) {
    uint64_t word = 0;
    for (size_t j = 0; j < lanes; ++j) {
      word |= uint64_t{is_one.contains(state[j])} << j;
      state[j] = word_step(state[j]);
    }
    words[w] = word;
  }
}

// A bit at a time: the form for a compiler without vector extensions, and the end of a line.
inline void expand_plain(const uint64_t* words, size_t first_bit, size_t count, char* out) {
  const uint64_t* word = words + first_bit / 64;
  for (size_t i = 0; i < count; ++i) out[i] = (word[i / 64] >> (i % 64)) & 1 ? '1' : '0';
}

}  // namespace rotxor::words_plain
