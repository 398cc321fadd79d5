// What the processor offers that a kernel may need: the features by name, and those of the
// processor this runs on.
#pragma once

#include "gen/kernels/cpu_feature_set.h"

namespace rotxor {

namespace cpu_feature {
inline constexpr CpuFeatures none{0};
inline constexpr CpuFeatures avx2{1u << 0};
inline constexpr CpuFeatures bmi2{1u << 1};
inline constexpr CpuFeatures popcnt{1u << 2};
inline constexpr CpuFeatures neon{1u << 3};
}  // namespace cpu_feature

// The features of the processor this runs on.
CpuFeatures detected_cpu_features();

}  // namespace rotxor
