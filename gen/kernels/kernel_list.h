// The kernels a build has, beside the one it selects (kernel.h): the portable kernel, the
// plain definition the others are tested against, and how a processor's features pick.
#pragma once

#include <span>
#include <vector>

#include "gen/kernels/cpu_features.h"
#include "gen/kernels/kernel.h"

namespace rotxor {

const Kernel& portable_kernel();

// The kernels of `kernels`, in their order, that a processor with `available` features runs.
std::vector<const Kernel*> supported_kernels(std::span<const Kernel* const> kernels,
                                             CpuFeatures available);

}  // namespace rotxor
