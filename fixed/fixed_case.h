// rotxor_fixed: the one case of length 100 that is built in, and the run-error report that
// ends it when standard output refuses a write.
#pragma once

#include <array>
#include <cstdint>

#include "platform/standard_output.h"

namespace rotxor {

inline constexpr size_t run_error_report_size = 30;

// "Runtime error NNN at LLLLLLLL" and a NUL: the number right-aligned to end at the 17th
// character, the location in uppercase hexadecimal in the last eight places.
std::array<char, run_error_report_size> run_error_report(int number, uint32_t location);

// Writes the fixed case, checking after every write. Returns the exit status: 0, or the
// error number modulo 256 after the run-error report.
int write_fixed_case(Channel& channel);

}  // namespace rotxor
