// Raising the generator's errors where their checks fail, and the messages of failed writes.
#pragma once

#include <string>
#include <string_view>

#include "platform/caller_address.h"
#include "rotxor/errors.h"

namespace rotxor {

inline constexpr char out_of_memory_message[] = "Out of memory";

// The message of an I/O failure, chosen by what the platform's error code means.
std::string in_out_message(int error_code);

// Each raises its error with the address of the call that raised it.
[[noreturn]] ROTXOR_NOINLINE void raise_convert_error(std::string_view text);
[[noreturn]] ROTXOR_NOINLINE void raise_range_error();
[[noreturn]] ROTXOR_NOINLINE void raise_int_overflow();
[[noreturn]] ROTXOR_NOINLINE void raise_out_of_memory();
[[noreturn]] ROTXOR_NOINLINE void raise_in_out_error(int error_code);

}  // namespace rotxor
