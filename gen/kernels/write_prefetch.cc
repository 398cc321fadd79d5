/*
 * Reads a CPUID feature bit on x86-64 under GCC or Clang; elsewhere the answer is no.
 */
#include "gen/kernels/write_prefetch.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

namespace rotxor {

bool processor_prefetches_to_write() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // The extended features' bit 8 of ECX.
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Zero from __get_cpuid means the leaf is unsupported.
  return __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx) != 0 && (ecx & (1u << 8)) != 0;
#else
  return false;
#endif
}

}  // namespace rotxor
