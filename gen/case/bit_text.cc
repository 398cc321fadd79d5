/*
 * Takes over a line's memory and zeroes the word that window() may read past its end.
 */
#include "gen/case/bit_text.h"

#include <utility>

namespace rotxor {

BitText::BitText(int32_t length, LineMemory memory)
    : length_(length > 0 ? length : 0), memory_(std::move(memory)) {
  if (length_ > 0) words()[word_count()] = 0;
}

}  // namespace rotxor
