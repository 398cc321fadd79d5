// How many threads a run may use: ROTXOR_THREADS where it is set, otherwise as many as the
// processors this process may run on.
#pragma once

namespace rotxor {

struct ThreadSetting {
  const char* value = nullptr;  // ROTXOR_THREADS as the environment holds it, or null
  unsigned usable_cpus = 1;
};

// The most threads a run starts.
inline constexpr unsigned most_threads = 256;

// A value that is unset or empty leaves the processors' count; otherwise it must be a
// whole number from 1, written as an argument may be, and raises EConvertError with its
// text where it is not. Never more than most_threads.
unsigned thread_count(const ThreadSetting& setting);

}  // namespace rotxor
