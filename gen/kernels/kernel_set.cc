// The kernels of a program with every kernel this compiler builds.
#include "gen/kernels/kernel_list.h"

namespace rotxor {

std::span<const Kernel* const> built_kernels() {
  static const Kernel* const kernels[] = {avx2_kernel(), generic_avx2_kernel(), &generic_kernel()};
  return kernels;
}

}  // namespace rotxor
