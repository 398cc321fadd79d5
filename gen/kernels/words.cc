// The fast kernel in plain C++ for any processor: draws in independent lanes that jump
// ahead together, lines handled a word at a time, characters a byte at a time.
#include <array>
#include <cstring>

#include "gen/kernels/bit_words.h"
#include "gen/kernels/kernel.h"
#include "gen/kernels/lane_draws.h"
#include "gen/kernels/words_flips.h"

namespace rotxor {

namespace {
namespace words {

using bit_words::lane_states;

constexpr std::uint64_t lanes = 64;

// Lane j draws bit j of every word. A lane holds its state less `offset`, which moves the
// states of a "1" onto the signed numbers below `limit`, so that one compare tells the bit;
// the lane's steps move on in the same terms. Each half of a word is gathered from 32
// compares, so that the loops work on 32-bit lanes alike and vectorize.
void draw_words(std::uint64_t* words, std::size_t count, std::uint32_t start,
                const StateInterval& is_one) {
  constexpr std::size_t half = lanes / 2;
  constexpr auto bits = [] {
    std::array<std::uint32_t, half> bits{};
    for (std::size_t j = 0; j < half; ++j) bits[j] = std::uint32_t{1} << j;
    return bits;
  }();
  const std::uint32_t offset = is_one.low ^ 0x80000000u;
  auto state = lane_states<lanes>(start);
  for (std::uint32_t& lane : state) lane -= offset;
  constexpr LcgStep word_step = lcg_steps(lanes);
  const LcgStep moved_step{word_step.multiplier,
                           word_step.multiplier * offset + word_step.increment - offset};
  const auto limit =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(is_one.size) ^ 0x80000000u);
  for (std::size_t w = 0; w < count; ++w) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    for (std::size_t j = 0; j < half; ++j) {
      low |= bits[j] & (0u - (static_cast<std::int32_t>(state[j]) < limit));
      high |= bits[j] & (0u - (static_cast<std::int32_t>(state[half + j]) < limit));
    }
    for (std::uint32_t& lane : state) lane = moved_step(lane);
    words[w] = low | std::uint64_t{high} << 32;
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

constexpr Kernel kernel{"words",       cpu_feature::none, fill_base,
                        xor_rotations, apply_words_flips, expand};

}  // namespace words
}  // namespace

const Kernel* words_kernel() { return &words::kernel; }

}  // namespace rotxor
