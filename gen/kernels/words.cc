// The fast kernel in plain C++ for any processor: draws in independent lanes that jump
// ahead together, lines handled a word at a time, characters a byte at a time.
#include <array>
#include <cstring>

#include "gen/kernels/bit_words.h"
#include "gen/kernels/flip_draws.h"
#include "gen/kernels/flips.h"
#include "gen/kernels/kernel.h"

namespace rotxor {

namespace {
namespace words {

using bit_words::lane_states;

constexpr std::uint64_t lanes = 64;

// Lane j draws bit j of every word; each word moves every lane 64 draws on.
void draw_words(std::uint64_t* words, std::size_t count, std::uint32_t start,
                const StateInterval& is_one) {
  auto state = lane_states<lanes>(start);
  constexpr LcgStep word_step = lcg_steps(lanes);
  for (std::size_t w = 0; w < count; ++w) {
    std::uint64_t word = 0;
    for (std::size_t j = 0; j < lanes; ++j) {
      word |= std::uint64_t{is_one.contains(state[j])} << j;
      state[j] = word_step(state[j]);
    }
    words[w] = word;
  }
}

void fill_base(std::uint64_t* words, std::uint32_t n, RandomSource& source, std::int32_t range,
               std::int32_t ones_below) {
  bit_words::fill_base_line(words, n, source, range, ones_below, draw_words);
}

struct ByteChars {
  std::array<std::array<char, 8>, 256> chars{};
  constexpr ByteChars() {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      for (std::size_t bit = 0; bit < 8; ++bit) chars[byte][bit] = (byte >> bit) & 1 ? '1' : '0';
    }
  }
};
constexpr ByteChars byte_chars;

// Bytes of a word are taken by shifts, not from memory, so that the byte order of the
// machine does not matter.
void expand(const std::uint64_t* words, std::size_t first_bit, std::size_t count, char* out) {
  const std::uint64_t* word = words + first_bit / 64;
  std::size_t done = 0;
  for (; count - done >= 64; done += 64, ++word) {
    for (std::size_t byte = 0; byte < 8; ++byte) {
      std::memcpy(out + done + 8 * byte, byte_chars.chars[(*word >> (8 * byte)) & 0xFF].data(), 8);
    }
  }
  for (std::size_t bit = 0; done < count; ++done, ++bit) {
    out[done] = (*word >> bit) & 1 ? '1' : '0';
  }
}

void xor_rotations(std::uint64_t* x, const std::uint64_t* s, std::uint32_t n, std::uint32_t shift_a,
                   std::uint32_t shift_b, std::size_t first, std::size_t count) {
  bit_words::xor_rotations(x, s, n, shift_a, shift_b, first, count);
}

void apply_flips(std::uint64_t* words, std::uint32_t n, RandomSource& source, std::uint32_t count,
                 const flips::FlipPlan& plan, Workers& workers) {
  flips::apply_plan<flip_draws::ScalarDraws>(plan, words, n, source, count, workers);
}

constexpr Kernel kernel{"words", cpu_feature::none, fill_base, xor_rotations, apply_flips, expand};

}  // namespace words
}  // namespace

const Kernel* words_kernel() { return &words::kernel; }

}  // namespace rotxor
