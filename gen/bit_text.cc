#include "gen/bit_text.h"

#include <algorithm>
#include <new>

#include "common/platform.h"
#include "gen/errors.h"

namespace rotxor {

namespace {

// Lines from this size on are walked in long runs and touched at random by their flips:
// they start on a large-page boundary and fill whole large pages, so that the system can
// back them with large pages (fewer faults and fewer misses of the address cache).
constexpr std::size_t large_page = std::size_t{2} << 20;
constexpr std::size_t large_line = std::size_t{1} << 20;

}  // namespace

BitText::BitText(std::int32_t length, bool zeroed) : length_(length > 0 ? length : 0) {
  const std::size_t count = word_count_for(length_);
  if (count == 0) return;
  // One word more than the bits need, always 0, so that a 64-bit window may start anywhere.
  std::size_t bytes = (count + 1) * sizeof(std::uint64_t);
  const bool large = bytes >= large_line;
  if (large) bytes = (bytes + large_page - 1) / large_page * large_page;
  const std::align_val_t alignment{large ? large_page : alignof(std::uint64_t)};
  words_ = {static_cast<std::uint64_t*>(::operator new[](bytes, alignment, std::nothrow)),
            Release{alignment}};
  if (!words_) raise_out_of_memory();
  if (large) platform::prefer_large_pages(words_.get(), bytes);
  if (zeroed) std::fill_n(words_.get(), count, 0);
  words_[count] = 0;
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
  if (index < 1) index = 1;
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
