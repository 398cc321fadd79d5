#include "gen/kernels/kernel_list.h"
#include "gen/kernels/cpu_features.h"
#include "gen/kernels/kernel.h"

namespace rotxor {

// Defined each in its kernel's own file; nullptr where the compiler cannot build that
// kernel for this target.
const Kernel* avx2_kernel();
const Kernel* words_kernel();

namespace {

// Best first. The portable kernel needs nothing and closes the list.
std::vector<const Kernel*> all_kernels() {
  std::vector<const Kernel*> kernels;
  for (const Kernel* kernel : {avx2_kernel(), words_kernel()}) {
    if (kernel != nullptr) kernels.push_back(kernel);
  }
  kernels.push_back(&portable_kernel());
  return kernels;
}

}  // namespace

std::vector<const Kernel*> supported_kernels(std::span<const Kernel* const> kernels,
                                             CpuFeatures available) {
  std::vector<const Kernel*> supported;
  for (const Kernel* kernel : kernels) {
    if (available.includes(kernel->required)) supported.push_back(kernel);
  }
  return supported;
}

std::span<const Kernel* const> runnable_kernels() {
  static const std::vector<const Kernel*> kernels =
      supported_kernels(all_kernels(), detected_cpu_features());
  return kernels;
}

}  // namespace rotxor
