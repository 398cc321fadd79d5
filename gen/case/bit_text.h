// BitText: a line of "0" and "1" kept as packed bits (position p, counted from 1, is bit
// (p - 1) % 64 of word (p - 1) / 64). Bits past the length are 0 once the line is made,
// and one zero word follows the last, so that a 64-bit window may start at any bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gen/bits/bit_words.h"
#include "gen/memory/line_memory.h"

namespace rotxor {

class BitText {
 public:
  BitText() = default;
  // A line of `length` positions (none for 0 or less) in `memory` had for it, whose words
  // the caller fills completely, padding included.
  BitText(int32_t length, LineMemory memory);

  int32_t length() const { return length_; }

  uint64_t* words() { return memory_.words(); }
  const uint64_t* words() const { return memory_.words(); }
  size_t word_count() const {
    return length_ > 0 ? bit_words::words_for(static_cast<uint32_t>(length_)) : 0;
  }

 private:
  int32_t length_ = 0;
  LineMemory memory_;
};

}  // namespace rotxor
