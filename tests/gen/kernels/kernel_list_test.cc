#include <gtest/gtest.h>

#include <vector>

#include "gen/kernels/kernel.h"

namespace rotxor {
namespace {

TEST(KernelList, TheKernelsWhoseFeaturesThereAreInTheirOrder) {
  Kernel wide = portable_kernel();
  wide.required = cpu_feature::avx2 | cpu_feature::bmi2;
  Kernel narrow = portable_kernel();
  narrow.required = cpu_feature::neon;
  const std::vector<const Kernel*> list{&wide, &narrow, &portable_kernel()};
  const struct {
    CpuFeatures available;
    std::vector<const Kernel*> supported;
  } rows[] = {
      {cpu_feature::none, {&portable_kernel()}},
      {cpu_feature::avx2, {&portable_kernel()}},
      {cpu_feature::avx2 | cpu_feature::bmi2, {&wide, &portable_kernel()}},
      {cpu_feature::avx2 | cpu_feature::bmi2 | cpu_feature::neon,
       {&wide, &narrow, &portable_kernel()}},
      {cpu_feature::neon | cpu_feature::popcnt, {&narrow, &portable_kernel()}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(supported_kernels(list, row.available), row.supported) << row.available.bits;
  }
}

TEST(KernelList, ThisProcessorRunsTheFirstAndThePortableOneLast) {
  const auto runnable = runnable_kernels();
  ASSERT_FALSE(runnable.empty());
  EXPECT_EQ(&selected_kernel(), runnable.front());
  EXPECT_EQ(runnable.back(), &portable_kernel());
  for (const Kernel* kernel : runnable) {
    EXPECT_TRUE(detected_cpu_features().includes(kernel->required)) << kernel->name;
  }
}

}  // namespace
}  // namespace rotxor
