/*
 * Builds the list of runnable kernels once, on first use, and selects its last entry, so the order
 * of insertion decides the choice.
 */
#include <vector>

#include "gen/fast_kernels.h"
#include "gen/kernel.h"

namespace rotxor {

namespace {

std::vector<const Kernel*> find_runnable_kernels() {
  std::vector<const Kernel*> kernels{&portable_kernel(), &words_kernel()};
#ifdef ROTXOR_HAVE_AVX2_KERNEL
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
      __builtin_cpu_supports("popcnt")) {
    kernels.push_back(&avx2_kernel());
  }
#endif
  return kernels;
}

}  // namespace

std::span<const Kernel* const> runnable_kernels() {
  static const std::vector<const Kernel*> kernels = find_runnable_kernels();
  return kernels;
}

// back() is valid because two kernels are always listed.
const Kernel& selected_kernel() { return *runnable_kernels().back(); }

}  // namespace rotxor
