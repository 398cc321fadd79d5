// The one place that says whether this compiler builds code for processors with AVX2
// beside code for any x86-64, in functions of their own target (ROTXOR_TARGET_AVX2), which
// the kernel list picks as the program runs. GCC for Windows keeps the stack aligned to 16
// bytes only, yet may move 32-byte vectors to and from it with aligned moves: there such
// code is built only where the assembler makes every such move unaligned
// (cmake/mingw-w64.cmake says so with ROTXOR_UNALIGNED_VECTOR_MOVES). Debian's GCC for
// Windows is patched to make them unaligned itself, but a setter's may not be.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    (!defined(_WIN32) || defined(__clang__) || defined(ROTXOR_UNALIGNED_VECTOR_MOVES))
#define ROTXOR_AVX2_BUILT 1
#define ROTXOR_TARGET_AVX2 __attribute__((target("avx2,bmi2,popcnt")))
#else
#define ROTXOR_AVX2_BUILT 0
#endif
