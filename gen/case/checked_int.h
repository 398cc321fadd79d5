// The construction's additions and subtractions of 1, checked for signed 32-bit overflow.
#pragma once

#include <cstdint>

#include "gen/errors/raise_error.h"

namespace rotxor {

inline int32_t checked_add_one(int32_t value) {
  if (value == INT32_MAX) raise_int_overflow();
  return value + 1;
}

inline int32_t checked_sub_one(int32_t value) {
  if (value == INT32_MIN) raise_int_overflow();
  return value - 1;
}

}  // namespace rotxor
