// Which generator states make a base-line "1". The draw maps a state onto the range by a
// product that never decreases as the state grows, so the states whose draw is below
// ones_below form one interval of the state circle: bit = (state - low) mod 2^32 < size.
// That turns a draw and a compare into a subtraction and a compare, which vectorizes.
#pragma once

#include <cstdint>

namespace rotxor {

struct BasePredicate {
  std::uint32_t low = 0;
  std::uint64_t size = 0;  // 0 .. 2^32

  static BasePredicate of(std::int32_t range, std::int32_t ones_below);

  bool never() const { return size == 0; }
  bool always() const { return size == std::uint64_t{1} << 32; }
  bool operator()(std::uint32_t state) const {
    return static_cast<std::uint32_t>(state - low) < size;
  }
};

}  // namespace rotxor
