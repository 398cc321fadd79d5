// A plain, slow model of a case, the oracle the tests hold the program to: texts of "0" and
// "1" with positions from 1, every access checked, every step as a case is defined, and a
// generator of its own. Nothing of the program's construction is used.
#pragma once

#include <cstdint>
#include <string>

#include "rotxor/rotxor.h"

namespace rotxor::reference {

class Generator {
 public:
  explicit Generator(int32_t seed) : state_(static_cast<uint32_t>(seed)) {}
  // One step of the state, then the upper half of the product of the range and the state.
  int32_t draw(int32_t range);
  uint32_t state() const { return state_; }

 private:
  uint32_t state_;
};

// The character at a position, raising ERangeError outside 1 .. length.
char at(const std::string& text, int32_t position);
void put(std::string& text, int32_t position, char c);

// "0" becomes "1" and "1" becomes "0": the character whose code is 97 minus c's.
char flip_bit(char c);

// The piece of a text from `index` with `count` characters: an index below 1 counts as 1,
// one beyond the text or a negative count gives the empty text, and a count past the end
// takes the characters to the end.
std::string copy(const std::string& text, int32_t index, int32_t count);

// copy(s, start, length) followed by copy(s, 1, start - 1); the subtraction raises
// EIntOverflow for a start of -2147483648.
std::string rotate_from(const std::string& s, int32_t start);

// "1" where rb and ra differ, for `length` positions.
std::string difference_line(const std::string& rb, const std::string& ra, int32_t length);

struct Case {
  std::string difference;
  std::string base;
  uint32_t state = 0;  // of the generator after the last draw
};

// The case of `values`; raises ERangeError and EIntOverflow where the program does.
Case build_case(const RunValues& values);

}  // namespace rotxor::reference
