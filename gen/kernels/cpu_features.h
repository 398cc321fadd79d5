// What the processor offers that a kernel may need: the features by name, and those of the
// processor this runs on.
#pragma once

#include <cstdint>

namespace rotxor {

// A set of the processor's features, as a kernel needs them.
struct CpuFeatures {
  uint32_t bits = 0;

  constexpr bool includes(CpuFeatures wanted) const { return (wanted.bits & ~bits) == 0; }
  friend constexpr CpuFeatures operator|(CpuFeatures a, CpuFeatures b) { return {a.bits | b.bits}; }
};

namespace cpu_feature {
inline constexpr CpuFeatures none{0};
inline constexpr CpuFeatures avx2{1u << 0};
inline constexpr CpuFeatures bmi2{1u << 1};
inline constexpr CpuFeatures popcnt{1u << 2};
}  // namespace cpu_feature

// The features of the processor this runs on.
CpuFeatures detected_cpu_features();

}  // namespace rotxor
