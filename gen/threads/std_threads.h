// The one place that asks whether the standard library has threads: libstdc++ built without
// them (as for mingw-w64's win32 thread model before GCC 13) has no std::thread, std::mutex
// or condition variables, and there the calling thread does all the work.
#pragma once

#include <cstddef>  // the library's own configuration, which says it

#if (defined(__GLIBCXX__) && !defined(_GLIBCXX_HAS_GTHREADS)) || defined(_LIBCPP_HAS_NO_THREADS)
#define ROTXOR_STD_THREADS 0
#else
#define ROTXOR_STD_THREADS 1
#endif
