// The generic kernel: the base line drawn in independent lanes that jump ahead together,
// lines handled a vector of words at a time, flips drawn in 32 lanes, all in the vector
// extensions of GCC and Clang (or, for a compiler without them, a bit at a time). Built for
// any processor, four lanes to a vector of the base line, which closes every kernel list;
// and for processors with AVX2 where the compiler builds that (avx2_target.h), eight lanes
// to a vector and a span's flip draws kept by a shuffle.
#include "gen/kernels/generic/generic.h"
#include "gen/bits/bit_words.h"
#include "gen/kernels/avx2_target.h"
#include "gen/kernels/cpu_features.h"
#include "gen/kernels/generic/generic_buckets.h"
#include "gen/kernels/generic/generic_draws.h"
#include "gen/kernels/generic/vectors.h"
#include "gen/kernels/kernel.h"
#include "gen/kernels/kernel_parts.h"

namespace rotxor {

namespace {

// One build of the kernel: its parts (vectors.h, generic_draws.h) inlined into functions of
// the target TARGET names (nothing: any processor), the base line in vectors of LANES lanes,
// the flips drawn by DRAWS and gathered in buckets by BUCKETED where a program has them.
// (Its lines stand without indentation: a line that goes on in the next keeps its blanks
// in a shortened single file. A target attribute and a type cannot be put in parentheses.)
// clang-format off
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ROTXOR_GENERIC_BUILD(TARGET, LANES, DRAWS, BUCKETED) \
TARGET void draw_words(uint64_t* words, size_t count, uint32_t start, \
const StateInterval& is_one) { \
generic_vectors::draw_words_in<LANES>(words, count, start, is_one); \
} \
TARGET void xor_windows(uint64_t* x, const uint64_t* s, uint64_t qa, uint64_t qb, \
size_t count) { \
generic_vectors::xor_windows_in(x, s, qa, qb, count); \
} \
TARGET void expand(const uint64_t* words, size_t first_bit, size_t count, char* out) { \
generic_vectors::expand_in(words, first_bit, count, out); \
} \
void apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count, \
const flips::FlipPlan& plan, Workers& workers, flips::FlipProgress* progress) { \
flips::apply_plan<DRAWS>(plan, words, n, source, count, workers, progress, BUCKETED); \
}
// NOLINTEND(bugprone-macro-parentheses)
// clang-format on

namespace generic {
ROTXOR_GENERIC_BUILD(, 4, generic_draws::Draws, generic_bucketed_flips[0])
constexpr Kernel kernel{"generic",
                        CpuFeatures{},
                        kernel_parts::fill_base_line<draw_words>,
                        kernel_parts::xor_rotations_in_runs<xor_windows>,
                        apply_flips,
                        expand};
}  // namespace generic

#if ROTXOR_AVX2_BUILT
namespace generic_avx2 {
ROTXOR_GENERIC_BUILD(ROTXOR_TARGET_AVX2, 8, generic_draws::Avx2Draws, generic_bucketed_flips[1])
constexpr Kernel kernel{"generic_avx2",
                        cpu_feature::avx2 | cpu_feature::bmi2 | cpu_feature::popcnt,
                        kernel_parts::fill_base_line<draw_words>,
                        kernel_parts::xor_rotations_in_runs<xor_windows>,
                        apply_flips,
                        expand,
                        false,
                        true};
}  // namespace generic_avx2
#endif

}  // namespace

const Kernel& generic_kernel() { return generic::kernel; }

const Kernel* generic_avx2_kernel() {
#if ROTXOR_AVX2_BUILT
  return &generic_avx2::kernel;
#else
  return nullptr;
#endif
}

}  // namespace rotxor
