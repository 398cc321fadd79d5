// The generic kernel's two builds (generic.cc): for any processor, and for processors with
// AVX2, null where the compiler cannot build that for this target.
#pragma once

#include "gen/kernels/kernel.h"

namespace rotxor {

const Kernel* generic_avx2_kernel();
// Needs nothing of the processor.
const Kernel& generic_kernel();

}  // namespace rotxor
