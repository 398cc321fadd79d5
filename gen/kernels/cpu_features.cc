/*
 * Gathers the processor's features into one set, asking the compiler's run-time check for each.
 */
#include "gen/kernels/cpu_features.h"

namespace rotxor {

CpuFeatures detected_cpu_features() {
  // Stays empty off x86-64, so includes() then fails for any kernel that requires a feature.
  CpuFeatures found = cpu_feature::none;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (__builtin_cpu_supports("avx2")) found = found | cpu_feature::avx2;
  if (__builtin_cpu_supports("bmi2")) found = found | cpu_feature::bmi2;
  if (__builtin_cpu_supports("popcnt")) found = found | cpu_feature::popcnt;
#endif
  return found;
}

}  // namespace rotxor
