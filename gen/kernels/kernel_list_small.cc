// The kernels of a program built with the words kernel alone, which runs on every processor:
// none is asked what it offers.
#include "gen/kernels/kernel.h"

namespace rotxor {

const Kernel* words_kernel();

std::span<const Kernel* const> runnable_kernels() {
  static const Kernel* const kernels[] = {words_kernel()};
  return kernels;
}

}  // namespace rotxor
