// The threads of this process's runs.
#pragma once

#include <string_view>

namespace rotxor {

// As ROTXOR_THREADS sets them among the processors the process may use (thread_setting.h),
// after the warning of a value that is not taken, on standard error in the name of
// `program`; the threads are made small, a change for the whole process that the program
// makes and the library never does (process_threads.cc). A program built for one thread
// reads no setting and has one (process_threads_small.cc).
unsigned process_thread_count(std::string_view program);

}  // namespace rotxor
