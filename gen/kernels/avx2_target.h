// The one place that says whether this compiler builds code for processors with AVX2
// beside code for any x86-64, in functions of their own target (ROTXOR_TARGET_AVX2), which
// the kernel list picks as the program runs. GCC for Windows keeps the stack aligned to 16
// bytes only: older releases could move 32-byte vectors to and from it with aligned moves,
// which fault there. GCC 12 moves every such vector on the stack unaligned, and the code
// moves vectors only so, by intrinsics and memcpy: CI looks at the Windows builds for an
// aligned 32-byte move. Before GCC 12, Windows builds are left without AVX2.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    (!defined(_WIN32) || defined(__clang__) || __GNUC__ >= 12)
#define ROTXOR_AVX2_BUILT 1
#define ROTXOR_TARGET_AVX2 __attribute__((target("avx2,bmi2,popcnt")))
#else
#define ROTXOR_AVX2_BUILT 0
#endif
