// Where a failure was raised: the code address of the call that raised it, and the text a
// report gives it.
#pragma once

#include <array>
#include <cstdint>

#if defined(__GNUC__) || defined(__clang__)
// Inside a function that is never inlined, the address its caller continues at. One byte
// back lies in the call instruction itself, so the address names the raising line.
#define ROTXOR_CALLER_ADDRESS() \
  (static_cast<const void*>(static_cast<const char*>(__builtin_return_address(0)) - 1))
#define ROTXOR_NOINLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#include <intrin.h>
#define ROTXOR_CALLER_ADDRESS() \
  (static_cast<const void*>(static_cast<const char*>(_ReturnAddress()) - 1))
#define ROTXOR_NOINLINE __declspec(noinline)
#else
// A compiler that names no return address: a report's location is then meaningless.
#define ROTXOR_CALLER_ADDRESS() (static_cast<const void*>(nullptr))
#define ROTXOR_NOINLINE
#endif

namespace rotxor {
// The code address that called this.
ROTXOR_NOINLINE inline const void* calling_address() { return ROTXOR_CALLER_ADDRESS(); }

// An offset into the loaded image as a report writes it: eight uppercase hexadecimal digits.
constexpr std::array<char, 8> location_digits(uint32_t offset) {
  std::array<char, 8> digits{};
  for (size_t i = digits.size(); i-- > 0; offset >>= 4) {
    digits[i] = "0123456789ABCDEF"[offset & 15];
  }
  return digits;
}
}  // namespace rotxor
