/*
 * Turns a line's length in bits into bytes and has AlignedMemory reserve them. Sizing and
 * reserving both go through line_bytes, so they count the same spare word.
 */
#include "gen/memory/line_memory.h"

#include "gen/bits/bit_words.h"

namespace rotxor {

namespace {

// The line's words and the zero word after them.
size_t line_bytes(int32_t length) {
  // Tested before the cast, which would make a negative length huge.
  if (length <= 0) return 0;
  return (bit_words::words_for(static_cast<uint32_t>(length)) + 1) * sizeof(uint64_t);
}

}  // namespace

size_t LineMemory::bytes_for(int32_t length, size_t large_page) {
  return AlignedMemory::bytes_for(line_bytes(length), large_page);
}

LineMemory LineMemory::try_have(int32_t length, AlignedMemory::Pages pages) {
  LineMemory memory;
  const size_t bytes = line_bytes(length);
  if (bytes == 0) return memory;
  memory.memory_ = AlignedMemory::try_have(bytes, alignof(uint64_t), pages);
  return memory;
}

}  // namespace rotxor
