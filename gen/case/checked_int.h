// The construction's additions and subtractions of 1, checked for signed 32-bit overflow.
#pragma once

#include <cstdint>

#include "gen/raise_error.h"

namespace rotxor {

inline std::int32_t checked_add_one(std::int32_t value) {
  std::int32_t result;
  if (__builtin_add_overflow(value, 1, &result)) raise_int_overflow();
  return result;
}

inline std::int32_t checked_sub_one(std::int32_t value) {
  std::int32_t result;
  if (__builtin_sub_overflow(value, 1, &result)) raise_int_overflow();
  return result;
}

}  // namespace rotxor
