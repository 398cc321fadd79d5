// The kernels beside the portable one, each for the processors that can run it.
#pragma once

#include "gen/kernel.h"

namespace rotxor {

const Kernel& words_kernel();

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ROTXOR_HAVE_AVX2_KERNEL 1
const Kernel& avx2_kernel();
// The AVX2 kernel's flips, made one slice of `slice_length` positions at a time.
void apply_flips_in_slices(std::uint64_t* words, std::uint32_t n, RandomSource& source,
                           std::uint32_t count, std::uint32_t slice_length);
#endif

}  // namespace rotxor
