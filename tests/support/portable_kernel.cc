// The portable kernel: the plain definition of every kernel's work, a bit at a time, that
// the tests hold every kernel against.
#include <algorithm>

#include "gen/bits/bit_words.h"
#include "gen/kernels/cpu_features.h"
#include "gen/kernels/kernel.h"
#include "tests/support/portable_kernel.h"

namespace rotxor {

namespace {
namespace portable {

uint64_t bit_at(const uint64_t* words, uint64_t index) {
  return (words[index / 64] >> (index % 64)) & 1u;
}

void fill_base(uint64_t* words, uint32_t n, RandomSource& source, int32_t range,
               int32_t ones_below) {
  std::fill_n(words, bit_words::words_for(n), 0);
  for (uint32_t i = 0; i < n; ++i) {
    if (source.draw(range) < ones_below) words[i / 64] |= uint64_t{1} << (i % 64);
  }
}

void xor_rotations(uint64_t* x, const uint64_t* s, uint32_t n, uint32_t shift_a, uint32_t shift_b,
                   size_t first, size_t count) {
  std::fill_n(x, count, 0);
  const uint64_t end = std::min<uint64_t>(n, 64 * uint64_t{first + count});
  for (uint64_t i = 64 * uint64_t{first}; i < end; ++i) {
    const uint64_t differs = bit_at(s, (i + shift_a) % n) ^ bit_at(s, (i + shift_b) % n);
    x[i / 64 - first] |= differs << (i % 64);
  }
}

// Whatever the plan, one by one as drawn: the plain definition.
void apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                 const flips::FlipPlan& /*plan*/, Workers& /*workers*/,
                 flips::FlipProgress* /*progress*/) {
  for (uint32_t k = 0; k < count; ++k) {
    const auto index = static_cast<uint32_t>(source.draw(static_cast<int32_t>(n)));
    words[index / 64] ^= uint64_t{1} << (index % 64);
  }
}

void expand(const uint64_t* words, size_t first_bit, size_t count, char* out) {
  for (size_t i = 0; i < count; ++i) out[i] = bit_at(words, first_bit + i) ? '1' : '0';
}

constexpr Kernel kernel{"portable",    cpu_feature::none, fill_base,
                        xor_rotations, apply_flips,       expand};

}  // namespace portable
}  // namespace

const Kernel& portable_kernel() { return portable::kernel; }

}  // namespace rotxor
