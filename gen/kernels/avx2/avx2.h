// The fast kernel for processors with AVX2 (avx2.cc), null where the compiler cannot build
// it for this target.
#pragma once

#include "gen/kernels/kernel.h"

namespace rotxor {

const Kernel* avx2_kernel();

}  // namespace rotxor
