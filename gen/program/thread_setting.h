// How many threads a run may use: ROTXOR_THREADS where it is set, never more than the
// processors this process may run on, where more threads would only take turns. The
// setting changes how fast a case is made, never what is written.
#pragma once

#include <string_view>

namespace rotxor {

struct ThreadSetting {
  const char* value = nullptr;  // ROTXOR_THREADS as the environment holds it, or null
  unsigned usable_cpus = 1;
};

// The most threads a run starts.
inline constexpr unsigned most_threads = 256;

// Whether the setting's value is one the count takes: unset, empty, or a whole number of 0
// or more, written as an argument may be.
bool setting_is_taken(const ThreadSetting& setting);

// A value that is unset, empty or 0 leaves the processors' count, and so does one that is
// not taken; otherwise the value, never more than the usable processors, nor most_threads.
unsigned thread_count(const ThreadSetting& setting);

// The warning of a value that is not taken, one line: `program`, the variable and its value.
template <class Write>
void warn_of_untaken_setting(const ThreadSetting& setting, std::string_view program, Write write) {
  if (setting.value == nullptr || setting_is_taken(setting)) return;
  write(program);
  write(": ROTXOR_THREADS '");
  write(setting.value);
  write("' is not a whole number of 0 or more: it is ignored\r\n");
}

}  // namespace rotxor
