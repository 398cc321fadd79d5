/*
 * Checks how kernels are picked for a processor. supported_kernels filters a given list by the
 * features each kernel requires, and is tested with made-up feature sets, so the result does not
 * depend on the machine. runnable_kernels and selected_kernel depend on the real processor, so the
 * second test works out the expected names from the detected features.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/kernels/kernel.h"
#include "gen/kernels/kernel_list.h"

namespace rotxor {

// nullptr where the compiler cannot build the AVX2 kernel for this target.
const Kernel* avx2_kernel();

namespace {

TEST(KernelList, TheKernelsWhoseFeaturesThereAreInTheirOrder) {
  // The copies differ from the portable kernel only in what they require. The lists hold pointers,
  // so kernels with the same functions are still told apart by address.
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
  // With avx2 alone, wide is left out because it needs bmi2 as well; popcnt, which none of the
  // three requires, changes nothing.
  for (const auto& row : rows) {
    EXPECT_EQ(supported_kernels(list, row.available), row.supported) << row.available.bits;
  }
}

TEST(KernelList, ThisProcessorRunsTheFirstAndThePortableOneLast) {
  const auto runnable = runnable_kernels();
  std::vector<std::string> names;
  for (const Kernel* kernel : runnable) names.emplace_back(kernel->name);
  // The AVX2 kernel comes first where the compiler builds it and the processor runs it.
  const bool avx2 = names.front() == "avx2";
  EXPECT_EQ(avx2, detected_cpu_features().includes(cpu_feature::avx2 | cpu_feature::bmi2) &&
                      avx2_kernel() != nullptr);
  const std::vector<std::string> expected =
      avx2 ? std::vector<std::string>{"avx2", "words", "portable"}
           : std::vector<std::string>{"words", "portable"};
  EXPECT_EQ(names, expected);
  EXPECT_STREQ(selected_kernel().name, names.front().c_str());
}

}  // namespace
}  // namespace rotxor
