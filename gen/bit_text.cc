/*
 * Packs "0" and "1" text into 64-bit words and converts it back. The other constructors end in the
 * private one, which sizes the room and writes the zero word behind the bits. The whole-text
 * functions start from a line of zeros and set single bits by unchecked index from 0, so they
 * settle the length first.
 */
#include "gen/bit_text.h"

#include <algorithm>

#include "gen/errors.h"

namespace rotxor {

// length_ must stay declared before room_, whose size is taken from the clamped length.
BitText::BitText(std::int32_t length, bool zeroed)
    : length_(length > 0 ? length : 0), room_(LineRoom::for_line(length_)) {
  const std::size_t count = word_count_for(length_);
  if (count == 0) return;
  // The word after the bits is always 0, so that a 64-bit window may start anywhere.
  if (zeroed) std::fill_n(words(), count, 0);
  // Written even when the bits are left unset: 65 bits fill words 0 and 1, so word 2 becomes 0.
  words()[count] = 0;
}

BitText::BitText(std::int32_t length) : BitText(length, true) {}

BitText BitText::uninitialized(std::int32_t length) { return BitText(length, false); }

BitText BitText::from_chars(std::string_view chars) {
  BitText text(static_cast<std::int32_t>(chars.size()));
  for (std::size_t i = 0; i < chars.size(); ++i) text.set_bit(i, chars[i] == '1');
  return text;
}

char BitText::at(std::int32_t position) const {
  if (position < 1 || position > length_) raise_range_error();
  return bit(static_cast<std::size_t>(position - 1)) ? '1' : '0';
}

void BitText::put(std::int32_t position, char c) {
  if (position < 1 || position > length_) raise_range_error();
  set_bit(static_cast<std::size_t>(position - 1), c == '1');
}

std::string BitText::to_string() const {
  std::string chars(static_cast<std::size_t>(length_), '0');
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (bit(i)) chars[i] = '1';
  }
  return chars;
}

BitText copy(const BitText& text, std::int32_t index, std::int32_t count) {
  const std::int32_t length = text.length();
  if (length == 0 || index > length || count < 0) return BitText();
  // The count is not shortened to match: index -3 with count 5 gives the first five characters.
  if (index < 1) index = 1;
  // Length 10, index 8 and count 5 leave 10 - 8 + 1 = 3 characters. Comparing index + count
  // instead could overflow.
  if (count > length - index + 1) count = length - index + 1;
  BitText part(count);
  for (std::int32_t i = 0; i < count; ++i) {
    part.set_bit(static_cast<std::size_t>(i),
                 text.bit(static_cast<std::size_t>(index - 1) + static_cast<std::size_t>(i)));
  }
  return part;
}

BitText concat(const BitText& first, const BitText& second) {
  const std::int64_t total = std::int64_t{first.length()} + second.length();
  if (total > INT32_MAX) raise_out_of_memory();
  BitText joined(static_cast<std::int32_t>(total));
  const auto offset = static_cast<std::size_t>(first.length());
  for (std::size_t i = 0; i < offset; ++i) joined.set_bit(i, first.bit(i));
  for (std::size_t i = 0; i < static_cast<std::size_t>(second.length()); ++i) {
    joined.set_bit(offset + i, second.bit(i));
  }
  return joined;
}

}  // namespace rotxor
