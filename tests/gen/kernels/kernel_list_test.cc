/*
 * Checks which kernels are offered and in what order. The first test filters a made-up list by
 * given feature sets, so its result does not depend on the processor; the second asks for the
 * kernels that can run here and compares their names with what the detected features and the build
 * allow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/kernels/kernel.h"
#include "gen/kernels/kernel_list.h"
#include "tests/support/portable_kernel.h"

namespace rotxor {
namespace {

TEST(KernelList, TheKernelsWhoseFeaturesThereAreInTheirOrder) {
  Kernel wide = portable_kernel();
  // Both copies differ from the portable kernel only in the features they require, so those alone
  // decide each row.
  wide.required = cpu_feature::avx2 | cpu_feature::bmi2;
  Kernel narrow = portable_kernel();
  narrow.required = cpu_feature::popcnt;
  // A null entry is a kernel the compiler did not build.
  const std::vector<const Kernel*> list{&wide, nullptr, &narrow, &portable_kernel()};
  const struct {
    CpuFeatures available;
    std::vector<const Kernel*> supported;
  } rows[] = {
      {cpu_feature::none, {&portable_kernel()}},
      {cpu_feature::avx2, {&portable_kernel()}},
      {cpu_feature::avx2 | cpu_feature::bmi2, {&wide, &portable_kernel()}},
      {cpu_feature::avx2 | cpu_feature::bmi2 | cpu_feature::popcnt,
       {&wide, &narrow, &portable_kernel()}},
      {cpu_feature::bmi2 | cpu_feature::popcnt, {&narrow, &portable_kernel()}},
  };
  for (const auto& row : rows) {
    // Kernels are compared by address, which tells the copies apart. A kernel needs all its
    // features: avx2 alone does not admit wide, while bmi2 with popcnt admits narrow but not wide.
    EXPECT_EQ(supported_kernels(list, row.available), row.supported) << row.available.bits;
  }
}

TEST(KernelList, ThisProcessorRunsTheBestBuiltFirstAndTheGenericOneLast) {
  const auto runnable = runnable_kernels();
  std::vector<std::string> names;
  for (const Kernel* kernel : runnable) names.emplace_back(kernel->name);
  // The AVX2 kernels come first where the compiler builds them and the processor runs them.
  const bool avx2 = detected_cpu_features().includes(cpu_feature::avx2 | cpu_feature::bmi2 |
                                                     cpu_feature::popcnt) &&
                    avx2_kernel() != nullptr;
  const std::vector<std::string> expected =
      avx2 ? std::vector<std::string>{"avx2", "generic_avx2", "generic"}
           : std::vector<std::string>{"generic"};
  EXPECT_EQ(names, expected);
  // The two AVX2 kernels are built together or not at all.
  EXPECT_EQ(avx2_kernel() != nullptr, generic_avx2_kernel() != nullptr);
  // The selected kernel must be the first of the runnable ones.
  EXPECT_STREQ(selected_kernel().name, names.front().c_str());
}

}  // namespace
}  // namespace rotxor
