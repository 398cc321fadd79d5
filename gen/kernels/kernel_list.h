// The kernels a build has, best first, each declared in its folder (null where the compiler
// cannot build it for this target), and how a processor's features pick among them
// (kernel.h selects the first it runs).
#pragma once

#include <span>
#include <vector>

#include "gen/kernels/avx2/avx2.h"
#include "gen/kernels/cpu_features.h"
#include "gen/kernels/generic/generic.h"
#include "gen/kernels/kernel.h"

namespace rotxor {

// The kernels this build has, best first, the generic one last (kernel_set.cc), that
// runnable_kernels picks from (kernel_list.cc; a program built with the generic kernel
// alone takes kernel_list_small.cc instead of both).
std::span<const Kernel* const> built_kernels();

// The kernels of `kernels`, in their order, that a processor with `available` features runs.
std::vector<const Kernel*> supported_kernels(std::span<const Kernel* const> kernels,
                                             CpuFeatures available);

}  // namespace rotxor
