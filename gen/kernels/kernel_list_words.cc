// The kernels of a program built with the words kernel alone, which runs on every processor:
// its loops built for AVX2 where the processor has it, else those built for any processor.
#include "gen/kernels/cpu_features.h"
#include "gen/kernels/kernel.h"

namespace rotxor {

std::span<const Kernel* const> words_kernels();

std::span<const Kernel* const> runnable_kernels() {
  static const std::span<const Kernel* const> kernels = [] {
    const std::span<const Kernel* const> words = words_kernels();
    size_t first = 0;
    while (!detected_cpu_features().includes(words[first]->required)) ++first;
    return words.subspan(first, 1);
  }();
  return kernels;
}

}  // namespace rotxor
