// A set of the processor's features (cpu_features.h names them), as a kernel needs them.
#pragma once

#include <cstdint>

namespace rotxor {

struct CpuFeatures {
  uint32_t bits = 0;

  constexpr bool includes(CpuFeatures wanted) const { return (wanted.bits & ~bits) == 0; }
  friend constexpr CpuFeatures operator|(CpuFeatures a, CpuFeatures b) { return {a.bits | b.bits}; }
};

}  // namespace rotxor
