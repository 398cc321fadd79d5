// Division that rounds up: how many parts of b a whole of a takes, without the overflow of
// (a + b - 1) / b.
#pragma once

#include <concepts>
#include <type_traits>

namespace rotxor {

template <std::unsigned_integral A, std::unsigned_integral B>
constexpr std::common_type_t<A, B> ceil_div(A a, B b) {
  return a / b + (a % b != 0 ? 1 : 0);
}

}  // namespace rotxor
