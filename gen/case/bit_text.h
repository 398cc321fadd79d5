// BitText: a line of "0" and "1" kept as packed bits (position p, counted from 1, is bit
// (p - 1) % 64 of word (p - 1) / 64). Bits past the length are 0 once the line is made,
// and one zero word follows the last, so that a 64-bit window may start at any bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gen/case/line_memory.h"
#include "gen/kernels/bit_words.h"

namespace rotxor {

class BitText {
 public:
  BitText() = default;
  // A line of `length` "0"s; a length of 0 or less gives the empty line. Raises
  // EOutOfMemory when its memory cannot be had.
  explicit BitText(int32_t length);
  // A line whose words the caller fills completely, padding included.
  static BitText uninitialized(int32_t length);
  // The same in memory already had for it; where there is none, it is asked for as above.
  static BitText uninitialized(int32_t length, LineMemory memory);

  int32_t length() const { return length_; }

  uint64_t* words() { return memory_.words(); }
  const uint64_t* words() const { return memory_.words(); }
  size_t word_count() const { return word_count_for(length_); }

  static size_t word_count_for(int32_t length) {
    return length > 0 ? bit_words::words_for(static_cast<uint32_t>(length)) : 0;
  }

 private:
  BitText(int32_t length, bool zeroed, LineMemory memory = {});

  int32_t length_ = 0;
  LineMemory memory_;
};

}  // namespace rotxor
