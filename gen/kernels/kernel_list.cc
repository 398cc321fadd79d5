#include "gen/kernels/kernel.h"

namespace rotxor {

// Defined each in its kernel's own file; nullptr where the compiler cannot build that
// kernel for this target.
const Kernel* avx2_kernel();
const Kernel* words_kernel();

namespace {

// Best first. The portable kernel needs nothing and closes the list.
std::vector<const Kernel*> all_kernels() {
#if defined(ROTXOR_WORDS_KERNEL_ONLY)
  // A program built without the other kernels' files; the words kernel needs nothing either.
  return {words_kernel()};
#else
  std::vector<const Kernel*> kernels;
  for (const Kernel* kernel : {avx2_kernel(), words_kernel()}) {
    if (kernel != nullptr) kernels.push_back(kernel);
  }
  kernels.push_back(&portable_kernel());
  return kernels;
#endif
}

}  // namespace

#if defined(ROTXOR_WORDS_KERNEL_ONLY)
// The words kernel runs on every processor: none is asked what it offers.
std::span<const Kernel* const> runnable_kernels() {
  static const std::vector<const Kernel*> kernels = all_kernels();
  return kernels;
}
#else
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
#endif

const Kernel& selected_kernel() { return *runnable_kernels().front(); }

}  // namespace rotxor
