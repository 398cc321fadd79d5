// The plain definition of every kernel's work, a bit at a time: the tests' oracle of a
// kernel, which needs nothing of the processor.
#pragma once

#include "gen/kernels/kernel.h"

namespace rotxor {

const Kernel& portable_kernel();

}  // namespace rotxor
