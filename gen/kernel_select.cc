#include "gen/kernel.h"

namespace rotxor {

std::span<const Kernel* const> runnable_kernels() {
  static const Kernel* const kernels[] = {&portable_kernel()};
  return kernels;
}

const Kernel& selected_kernel() {
  static const Kernel& chosen = *runnable_kernels().back();
  return chosen;
}

}  // namespace rotxor
