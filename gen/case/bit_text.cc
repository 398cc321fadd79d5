#include "gen/case/bit_text.h"

#include <algorithm>

namespace rotxor {

BitText::BitText(std::int32_t length, bool zeroed)
    : length_(length > 0 ? length : 0), memory_(LineMemory::for_line(length_)) {
  const std::size_t count = word_count_for(length_);
  if (count == 0) return;
  if (zeroed) std::fill_n(words(), count, 0);
  words()[count] = 0;
}

BitText::BitText(std::int32_t length) : BitText(length, true) {}

BitText BitText::uninitialized(std::int32_t length) { return BitText(length, false); }

}  // namespace rotxor
