// A line of "0"s in memory of its own, for tests of a kernel's parts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "gen/case/bit_text.h"

namespace rotxor {

// Raises std::bad_alloc where the memory cannot be had.
inline BitText zeroed_line(int32_t length) {
  LineMemory memory = LineMemory::try_have(length, AlignedMemory::Pages::large);
  if (length > 0 && memory.words() == nullptr) throw std::bad_alloc();
  BitText line(length, std::move(memory));
  std::fill_n(line.words(), line.word_count(), 0);
  return line;
}

}  // namespace rotxor
