// What this compiler builds for processors with AVX2, decided once, so that the program
// still runs on any x86-64 and takes that code only where the processor has it.
// - ROTXOR_AVX2 builds a function for them alone (the AVX2 kernel), on x86-64 with GCC or
//   Clang. GCC for Windows keeps the stack aligned to 16 bytes only, yet may move 32-byte
//   vectors to and from it with aligned moves: there such code is built only where the
//   assembler makes every such move unaligned (cmake/mingw-w64.cmake says so with
//   ROTXOR_UNALIGNED_VECTOR_MOVES).
// - ROTXOR_CLONED builds a function twice, for them and for any processor, the loader
//   picking one as the program starts (an indirect function): where ELF and glibc offer
//   that, with GCC or Clang on x86-64; elsewhere it builds the function once.
#pragma once

#include <cstddef>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    (!defined(_WIN32) || defined(__clang__) || defined(ROTXOR_UNALIGNED_VECTOR_MOVES))
#define ROTXOR_AVX2_BUILDS 1
#define ROTXOR_AVX2 __attribute__((target("avx2,bmi2,popcnt")))
#else
#define ROTXOR_AVX2_BUILDS 0
#endif

#if ROTXOR_AVX2_BUILDS && defined(__ELF__) && defined(__GLIBC__)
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
