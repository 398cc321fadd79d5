// LineMemory: the memory of a packed line, its words and one more after them. Large lines
// are laid on large pages (aligned_memory.h). Nothing in it is touched: memory that is
// reserved and never written costs address space, not pages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gen/memory/aligned_memory.h"

namespace rotxor {

class LineMemory {
 public:
  LineMemory() = default;
  // Memory for a line of `length` bits and the word after them, none for a length of 0 or
  // less, or where the system refuses it. A line that is never drawn into is left to small
  // pages (Pages::reserved), so that the few bytes written into it take a small page each.
  static LineMemory try_have(int32_t length, AlignedMemory::Pages pages);
  // The bytes such memory takes where the large pages have `large_page` bytes (0: none).
  static size_t bytes_for(int32_t length, size_t large_page);

  uint64_t* words() const { return static_cast<uint64_t*>(memory_.data()); }
  size_t bytes() const { return memory_.size(); }

 private:
  AlignedMemory memory_;
};

}  // namespace rotxor
