/*
 * Narrows the build's kernels to those this processor can run, keeping their order, so the front
 * one stays the best.
 */
#include "gen/kernels/kernel_list.h"

namespace rotxor {

std::vector<const Kernel*> supported_kernels(std::span<const Kernel* const> kernels,
                                             CpuFeatures available) {
  std::vector<const Kernel*> supported;
  for (const Kernel* kernel : kernels) {
    if (kernel != nullptr && available.includes(kernel->required)) supported.push_back(kernel);
  }
  return supported;
}

std::span<const Kernel* const> runnable_kernels() {
  // Static because the returned span points into this vector.
  static const std::vector<const Kernel*> kernels =
      supported_kernels(built_kernels(), detected_cpu_features());
  return kernels;
}

}  // namespace rotxor
