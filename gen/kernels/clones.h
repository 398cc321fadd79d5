// ROTXOR_CLONED builds a function twice, for processors with AVX2 and for any other, the
// loader picking one as the program starts (an indirect function), where ELF and glibc
// offer that, with GCC on x86-64; elsewhere the function is built once, as it is under
// ThreadSanitizer, whose checks in the code that picks would run before it has started.
#pragma once

#include <cstddef>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) && \
    defined(__GLIBC__) && !defined(__SANITIZE_THREAD__)
#define ROTXOR_CLONED __attribute__((target_clones("avx2", "default")))
#define ROTXOR_CLONES_BUILT 1
#else
#define ROTXOR_CLONED
#define ROTXOR_CLONES_BUILT 0
#endif

// A body written once and inlined into each caller, so that it is built for the caller's
// target.
#if defined(__GNUC__) || defined(__clang__)
#define ROTXOR_INLINED inline __attribute__((always_inline))
#else
#define ROTXOR_INLINED inline
#endif
