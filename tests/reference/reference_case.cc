/*
 * Builds a case one character at a time, so that its result can be compared with faster
 * constructions. build_case draws missing starts, then the base line, compares two rotations of it
 * and flips drawn positions in both results. One Generator runs through all these steps, so the
 * order of the draws decides every later value. Positions count from 1, and a bad access or an
 * overflow throws.
 */
#include "tests/reference/reference_case.h"

#include <string_view>

namespace rotxor::reference {

namespace {

[[noreturn]] void range_error() { throw ERangeError("Range check error", nullptr); }

int32_t add_one(int32_t value) {
  if (value == INT32_MAX) throw EIntOverflow("Integer overflow", nullptr);
  return value + 1;
}

int32_t sub_one(int32_t value) {
  if (value == INT32_MIN) throw EIntOverflow("Integer overflow", nullptr);
  return value - 1;
}

// Only a start of 0 uses up a draw; a given start leaves the generator as it was, which shifts all
// later draws.
int32_t drawn_start(int32_t start, int32_t length, Generator& generator) {
  return start == 0 ? add_one(generator.draw(length)) : start;
}

void flip(std::string& line, int32_t flips, int32_t length, Generator& generator) {
  for (int32_t k = 0; k < flips; ++k) {
    // A position may be drawn twice and is then flipped back. On an empty line the access throws,
    // unless adding one has already overflowed.
    const int32_t position = add_one(generator.draw(length));
    put(line, position, flip_bit(at(line, position)));
  }
}

}  // namespace

int32_t Generator::draw(int32_t range) {
  state_ = state_ * 134775813u + 1u;
  // A negative range counts as its unsigned value, so -1 multiplies by 4294967295. From seed 0 the
  // second state is 134775814, and a range of 100 gives 13477581400 / 2^32, that is 3.
  const uint64_t product = uint64_t{static_cast<uint32_t>(range)} * state_;
  return static_cast<int32_t>(static_cast<uint32_t>(product >> 32));
}

char at(const std::string& text, int32_t position) {
  if (position < 1 || position > static_cast<int64_t>(text.size())) range_error();
  return text[static_cast<size_t>(position - 1)];
}

void put(std::string& text, int32_t position, char c) {
  if (position < 1 || position > static_cast<int64_t>(text.size())) range_error();
  text[static_cast<size_t>(position - 1)] = c;
}

char flip_bit(char c) { return static_cast<char>(97 - c); }

std::string copy(const std::string& text, int32_t index, int32_t count) {
  const auto length = static_cast<int64_t>(text.size());
  if (length == 0 || index > length || count < 0) return {};
  if (index < 1) index = 1;
  // Taking the smaller number in 64 bits avoids overflow: index 4 of five characters with a count
  // of 2147483647 takes 2.
  const int64_t taken = std::min<int64_t>(count, length - index + 1);
  return text.substr(static_cast<size_t>(index - 1), static_cast<size_t>(taken));
}

std::string rotate_from(const std::string& s, int32_t start) {
  const std::string from_start = copy(s, start, static_cast<int32_t>(s.size()));
  // A start past the end leaves the first piece empty and the second whole; a start below 1 does
  // the reverse.
  return from_start + copy(s, 1, sub_one(start));
}

std::string difference_line(const std::string& rb, const std::string& ra, int32_t length) {
  std::string x(length > 0 ? static_cast<size_t>(length) : 0, '0');
  // The count runs in 64 bits, so that it passes the largest length without overflowing.
  for (int64_t k = 1; k <= length; ++k) {
    const auto i = static_cast<int32_t>(k);
    put(x, i, at(rb, i) != at(ra, i) ? '1' : '0');
  }
  return x;
}

Case build_case(const RunValues& values) {
  Generator generator(values.seed);
  const int32_t length = values.length;
  const int32_t start_a = drawn_start(values.start_a, length, generator);
  const int32_t start_b = drawn_start(values.start_b, length, generator);
  std::string s(length > 0 ? static_cast<size_t>(length) : 0, '0');
  for (int64_t k = 1; k <= length; ++k) {
    put(s, static_cast<int32_t>(k),
        generator.draw(values.draw_range) < values.ones_below ? '1' : '0');
  }
  const std::string ra = rotate_from(s, start_a);
  const std::string rb = rotate_from(s, start_b);
  std::string x = difference_line(rb, ra, length);
  // The difference is taken before any flip, so flips in the base do not show in it. Its own flips
  // must be drawn first.
  flip(x, values.diff_flips, length, generator);
  flip(s, values.base_flips, length, generator);
  return {std::move(x), std::move(s), generator.state()};
}

}  // namespace rotxor::reference
