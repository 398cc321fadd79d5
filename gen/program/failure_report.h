// What the generator says when a run fails: one report on standard error, exit status 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "gen/errors/raise_error.h"
#include "platform/platform.h"

namespace rotxor {

inline constexpr size_t report_limit = 1024;

// "Exception <class> in module <module> at <location>.\r\n<message>[.]\r\n", cut to
// report_limit characters. Needs no memory beyond `out`.
size_t format_failure_report(std::string_view class_name, std::string_view module,
                             uint32_t location, std::string_view message,
                             std::span<char, report_limit> out);

// Writes the report of `error` and one more line end to standard error, unchecked.
void write_failure_report(const Exception& error, std::string_view module);

// Where memory is gone so far that not even an error can be raised, the C++ run-time ends
// the program through std::terminate with no exception. From this call on, such an end is
// reported as EOutOfMemory with exit status 1, in the name of `module`, which must live as
// long as the program; any other end through std::terminate is left as it was.
void report_lost_memory_at_terminate(const platform::ModuleName& module);

}  // namespace rotxor
