/*
 * Makes a packed line in memory handed over by the caller, or in memory the constructor asks for
 * when it was given none.
 */
#include "gen/case/bit_text.h"

#include <algorithm>
#include <utility>

namespace rotxor {

BitText::BitText(int32_t length, bool zeroed, LineMemory memory)
    : length_(length > 0 ? length : 0),
      memory_(memory.words() != nullptr ? std::move(memory) : LineMemory::for_line(length_)) {
  // Only the closing zero word is certain to be written here; with zeroed false the bits are the
  // caller's to fill.
  const size_t count = word_count_for(length_);
  if (count == 0) return;
  if (zeroed) std::fill_n(words(), count, 0);
  words()[count] = 0;
}

BitText::BitText(int32_t length) : BitText(length, true) {}

BitText BitText::uninitialized(int32_t length) { return BitText(length, false); }

BitText BitText::uninitialized(int32_t length, LineMemory memory) {
  return BitText(length, false, std::move(memory));
}

}  // namespace rotxor
