// The kernels of a program built with the generic kernel alone: its build for AVX2 where the
// processor runs that, then the one for any processor.
#include "gen/kernels/cpu_features.h"
#include "gen/kernels/generic/generic.h"
#include "gen/kernels/kernel.h"

namespace rotxor {

std::span<const Kernel* const> runnable_kernels() {
  static const Kernel* const kernels[] = {generic_avx2_kernel(), &generic_kernel()};
  static const bool avx2 =
      kernels[0] != nullptr && detected_cpu_features().includes(kernels[0]->required);
  return std::span<const Kernel* const>(kernels).subspan(avx2 ? 0 : 1);
}

}  // namespace rotxor
