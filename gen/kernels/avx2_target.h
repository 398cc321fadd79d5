// Whether this compiler builds code for processors with AVX2, decided once: GCC and Clang on
// x86-64 build a function for them by a target attribute, so that the program still runs on
// any x86-64 and takes that code only where the processor has it. GCC for Windows keeps the
// stack aligned to 16 bytes only, yet may move 32-byte vectors to and from it with aligned
// moves: there such code is built only where the assembler makes every such move unaligned
// (cmake/mingw-w64.cmake says so with ROTXOR_UNALIGNED_VECTOR_MOVES).
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    (!defined(_WIN32) || defined(__clang__) || defined(ROTXOR_UNALIGNED_VECTOR_MOVES))
#define ROTXOR_AVX2_BUILDS 1
#define ROTXOR_AVX2 __attribute__((target("avx2,bmi2,popcnt")))
#else
#define ROTXOR_AVX2_BUILDS 0
#endif

// A body written once for several targets: inlined into each caller, so that it is built
// for the caller's target.
#if defined(__GNUC__) || defined(__clang__)
#define ROTXOR_INLINED inline __attribute__((always_inline))
#else
#define ROTXOR_INLINED inline
#endif

#if ROTXOR_AVX2_BUILDS
namespace rotxor {

// BuiltForAvx2<f>::call is f, an inlined body, built for a processor with AVX2.
template <auto F>
struct BuiltForAvx2;
template <class R, class... Args, R (*F)(Args...)>
struct BuiltForAvx2<F> {
  ROTXOR_AVX2 static R call(Args... args) { return F(args...); }
};

}  // namespace rotxor
#endif
