// How many threads a run may use: ROTXOR_THREADS where it is set, never more than the
// processors this process may run on, where more threads would only take turns.
#pragma once

namespace rotxor {

struct ThreadSetting {
  const char* value = nullptr;  // ROTXOR_THREADS as the environment holds it, or null
  unsigned usable_cpus = 1;
};

// The most threads a run starts.
inline constexpr unsigned most_threads = 256;

// A value that is unset, empty or 0 leaves the processors' count; otherwise it must be a
// whole number from 1, written as an argument may be, and raises EConvertError naming the
// setting where it is not. Never more than the usable processors, nor most_threads.
unsigned thread_count(const ThreadSetting& setting);

}  // namespace rotxor
