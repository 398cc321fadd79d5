// The kernels beside the portable one, each for the processors that can run it.
#pragma once

#include "gen/kernel.h"

namespace rotxor {

const Kernel& words_kernel();

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ROTXOR_HAVE_AVX2_KERNEL 1
const Kernel& avx2_kernel();
#endif

}  // namespace rotxor
