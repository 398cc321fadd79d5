// ROTXOR_INLINED: a body written once and inlined into each caller, so that it is built for
// the caller's target (a kernel's build for AVX2 and its build for any processor).
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define ROTXOR_INLINED inline __attribute__((always_inline))
#else
#define ROTXOR_INLINED inline
#endif
