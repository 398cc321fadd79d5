// BitText: a line of "0" and "1" with positions from 1, kept as packed bits (position p is
// bit (p - 1) % 64 of word (p - 1) / 64). Bits past the length are always 0, and one
// zero word follows the last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gen/line_room.h"

namespace rotxor {

class BitText {
 public:
  BitText() = default;
  // A line of `length` "0"s; a length of 0 or less gives the empty line.
  explicit BitText(std::int32_t length);
  // A line whose words the caller fills completely, padding included.
  static BitText uninitialized(std::int32_t length);
  // From "0"/"1" characters; any character other than "1" counts as "0".
  static BitText from_chars(std::string_view chars);

  BitText(BitText&&) noexcept = default;
  BitText& operator=(BitText&&) noexcept = default;

  std::int32_t length() const { return length_; }
  bool empty() const { return length_ == 0; }

  // The character at a position, checked against the length (ERangeError outside it).
  char at(std::int32_t position) const;
  void put(std::int32_t position, char c);

  // Unchecked access by index from 0.
  bool bit(std::size_t index) const { return (words()[index / 64] >> (index % 64)) & 1u; }
  void set_bit(std::size_t index, bool value) {
    const std::uint64_t mask = std::uint64_t{1} << (index % 64);
    std::uint64_t& word = words()[index / 64];
    word = value ? word | mask : word & ~mask;
  }

  std::uint64_t* words() { return room_.words(); }
  const std::uint64_t* words() const { return room_.words(); }
  std::size_t word_count() const { return word_count_for(length_); }

  std::string to_string() const;

  static std::size_t word_count_for(std::int32_t length) {
    return length > 0 ? (static_cast<std::size_t>(length) + 63) / 64 : 0;
  }

 private:
  BitText(std::int32_t length, bool zeroed);

  std::int32_t length_ = 0;
  LineRoom room_;
};

// "0" becomes "1" and "1" becomes "0": the character whose code is 97 minus c's.
constexpr char flip_bit(char c) { return static_cast<char>(97 - c); }

// The piece of a text from `index` with `count` characters: an index below 1 counts as 1,
// one beyond the text or a negative count gives the empty text, and a count past the end
// takes the characters to the end.
BitText copy(const BitText& text, std::int32_t index, std::int32_t count);

BitText concat(const BitText& first, const BitText& second);

}  // namespace rotxor
