// An interval of the generator's state circle. A draw maps a state onto its range by a
// product that never decreases as the state grows, so the states whose draws share a
// bound are one interval, possibly wrapping round: the states s with
// (s - low) mod 2^32 < size. A draw and a compare become a subtraction and a compare, which
// vectorizes, and a pass over the flips can pick those of one slice of the line.
#pragma once

#include <cstdint>

namespace rotxor {

struct StateInterval {
  uint32_t low = 0;
  uint64_t size = 0;  // 0 .. 2^32

  // The states whose draw of `range`, read as signed, is below `ones_below`: the states
  // that draw a "1" of the base line.
  static StateInterval drawing_below(int32_t range, int32_t ones_below);
  // The states whose draw of range n lies in [first, first + length).
  static StateInterval drawing_into(uint32_t n, uint32_t first, uint32_t length);

  bool empty() const { return size == 0; }
  bool whole() const { return size == uint64_t{1} << 32; }
  bool contains(uint32_t state) const { return static_cast<uint32_t>(state - low) < size; }
};

}  // namespace rotxor
