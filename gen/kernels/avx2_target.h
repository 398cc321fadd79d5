// The one place that says whether this compiler builds code for processors with AVX2
// beside code for any x86-64, in functions of their own target (ROTXOR_TARGET_AVX2), which
// the kernel list picks as the program runs. GCC for Windows keeps the stack aligned to 16
// bytes only, yet may move 32-byte vectors to and from it with aligned moves: there the
// assembler is given macros of those moves' names (and of AVX-512's, where a build asks for
// it) that make each one the unaligned move, which never faults and is as fast on
// processors with AVX2. GCC writes a file's top-level asm before its functions, and this
// stands before any function of that target. Link-time optimization writes it into one of
// its partitions only: there the build tells the assembler itself (cmake/mingw-w64.cmake).
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ROTXOR_AVX2_BUILT 1
#define ROTXOR_TARGET_AVX2 __attribute__((target("avx2,bmi2,popcnt")))
#if defined(_WIN32) && !defined(__clang__)
#define ROTXOR_UNALIGNED_MOVES 1
__asm__(
    ".ifndef .Lrxm;.Lrxm=1;.irp x,,32,64;.macro vmovdqa\\x a:vararg;vmovdqu\\x \\a;.endm;.endr;"
    ".irp x,ps,pd;.macro vmova\\x a:vararg;vmovu\\x \\a;.endm;.endr;.endif");
#endif
#else
#define ROTXOR_AVX2_BUILT 0
#endif
