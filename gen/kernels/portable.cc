// The portable kernel: the plain definition of every kernel's work, a bit at a time.
#include <algorithm>

#include "gen/kernels/bit_words.h"
#include "gen/kernels/cpu_features.h"
#include "gen/kernels/kernel.h"
#include "gen/kernels/kernel_list.h"

namespace rotxor {

namespace {
namespace portable {

// Index 70, for example, reads bit 6 of word 1.
std::uint64_t bit_at(const std::uint64_t* words, std::uint64_t index) {
  return (words[index / 64] >> (index % 64)) & 1u;
}

void fill_base(std::uint64_t* words, std::uint32_t n, RandomSource& source, std::int32_t range,
               std::int32_t ones_below) {
  // The loop below only sets bits, so the words must start at zero; this also leaves the padding
  // bits 0.
  std::fill_n(words, bit_words::words_for(n), 0);
  for (std::uint32_t i = 0; i < n; ++i) {
    if (source.draw(range) < ones_below) words[i / 64] |= std::uint64_t{1} << (i % 64);
  }
}

void xor_rotations(std::uint64_t* x, const std::uint64_t* s, std::uint32_t n, std::uint32_t shift_a,
                   std::uint32_t shift_b, std::size_t first, std::size_t count) {
  for (std::size_t w = first; w < first + count; ++w) x[w] = 0;
  // Stopping at n keeps the last word's padding 0: with n = 100 and words 0 and 1, end is min(100,
  // 128) = 100, so bits 100 to 127 stay clear.
  const std::uint64_t end = std::min<std::uint64_t>(n, 64 * std::uint64_t{first + count});
  for (std::uint64_t i = 64 * std::uint64_t{first}; i < end; ++i) {
    // i is 64 bits wide, so i plus a shift cannot wrap before the remainder is taken.
    const std::uint64_t differs = bit_at(s, (i + shift_a) % n) ^ bit_at(s, (i + shift_b) % n);
    x[i / 64] |= differs << (i % 64);
  }
}

// Whatever the plan, one by one as drawn: the plain definition.
void apply_flips(std::uint64_t* words, std::uint32_t n, RandomSource& source, std::uint32_t count,
                 const flips::FlipPlan& /*plan*/, Workers& /*workers*/) {
  for (std::uint32_t k = 0; k < count; ++k) {
    const auto index = static_cast<std::uint32_t>(source.draw(static_cast<std::int32_t>(n)));
    // XOR, so an index drawn twice gets its old bit back.
    words[index / 64] ^= std::uint64_t{1} << (index % 64);
  }
}

void expand(const std::uint64_t* words, std::size_t first_bit, std::size_t count, char* out) {
  // Writes exactly count characters, with no terminating null.
  for (std::size_t i = 0; i < count; ++i) out[i] = bit_at(words, first_bit + i) ? '1' : '0';
}

// Initialized by position, so the order must follow Kernel's members.
constexpr Kernel kernel{"portable",    cpu_feature::none, fill_base,
                        xor_rotations, apply_flips,       expand};

}  // namespace portable
}  // namespace

const Kernel& portable_kernel() { return portable::kernel; }

}  // namespace rotxor
