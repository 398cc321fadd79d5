// The one place that says whether this compiler builds code for processors with AVX2
// beside code for any x86-64, in functions of their own target (ROTXOR_TARGET_AVX2), which
// the kernel list picks as the program runs. GCC for Windows keeps the stack aligned to 16
// bytes only, yet may move 32-byte vectors to and from it with aligned moves: there the
// assembler is given macros of those moves' names that make each one the unaligned move,
// which never faults and is as fast on processors with AVX2. GCC writes a file's top-level
// asm before its functions, so the macros stand before any move.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ROTXOR_AVX2_BUILT 1
#define ROTXOR_TARGET_AVX2 __attribute__((target("avx2,bmi2,popcnt")))
#if defined(_WIN32) && !defined(__clang__)
#define ROTXOR_UNALIGNED_MOVES 1
__asm__(
    ".macro vmovdqa a:vararg;vmovdqu \\a;.endm;.macro vmovaps a:vararg;vmovups \\a;.endm;"
    ".macro vmovapd a:vararg;vmovupd \\a;.endm");
#endif
#else
#define ROTXOR_AVX2_BUILT 0
#endif
