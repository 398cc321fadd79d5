// The fast kernel in plain C++ for any processor: draws in independent lanes that jump
// ahead together, lines handled a word at a time, characters a byte at a time.
#include "gen/fast_kernels.h"

#include <cstring>

#include "gen/base_predicate.h"
#include "gen/bit_words.h"

namespace rotxor {

namespace {

using bit_words::lane_states;

constexpr std::uint64_t lanes = 64;

void fill_base(std::uint64_t* words, std::uint32_t n, RandomSource& source, std::int32_t range,
               std::int32_t ones_below) {
  const BasePredicate is_one = BasePredicate::of(range, ones_below);
  const std::size_t count = (std::size_t{n} + 63) / 64;
  const std::uint32_t start = source.state();
  // Jumps the source past all n draws at once; the lanes work from the saved start, so the
  // constant case leaves the same state too.
  source.set_state(lcg_steps(n)(start));
  if (is_one.never() || is_one.always()) {
    std::memset(words, is_one.always() ? 0xFF : 0, count * sizeof *words);
  } else {
    // Lane j draws bit j of every word; each word moves every lane 64 draws on.
    auto state = lane_states<lanes>(start);
    constexpr LcgStep word_step = lcg_steps(lanes);
    for (std::size_t w = 0; w < count; ++w) {
      std::uint64_t word = 0;
      for (std::size_t j = 0; j < lanes; ++j) {
        word |= std::uint64_t{is_one(state[j])} << j;
        state[j] = word_step(state[j]);
      }
      words[w] = word;
    }
  }
  // The loop draws whole words, so bits past n are cleared here: n = 70 takes two words and keeps
  // 6 bits of the second. With n = 0, count - 1 would wrap, hence the n > 0 rule.
  words[count - 1] &= bit_words::last_word_mask(n);
}

void apply_flips(std::uint64_t* words, std::uint32_t n, RandomSource& source,
                 std::uint32_t count) {
  constexpr std::uint32_t flip_lanes = 8;
  constexpr LcgStep block_step = lcg_steps(flip_lanes);
  const auto range = static_cast<std::int32_t>(n);
  auto state = lane_states<flip_lanes>(source.state());
  std::uint32_t done = 0;
  // done never exceeds count, so the unsigned difference cannot wrap.
  for (; count - done >= flip_lanes; done += flip_lanes) {
    for (std::uint32_t j = 0; j < flip_lanes; ++j) {
      const auto index = static_cast<std::uint32_t>(scale_to_range(state[j], range));
      // XOR makes a position drawn twice go back to its earlier value.
      words[index / 64] ^= std::uint64_t{1} << (index % 64);
      state[j] = block_step(state[j]);
    }
  }
  // The lanes ran on copies, so the source must skip their draws before the tail: count = 21 gives
  // 16 lane draws, then five single ones.
  source.set_state(lcg_steps(done)(source.state()));
  for (; done < count; ++done) {
    const auto index = static_cast<std::uint32_t>(source.draw(range));
    words[index / 64] ^= std::uint64_t{1} << (index % 64);
  }
}

// Row b holds the characters of byte b, lowest bit first: byte 5 gives "10100000".
struct ByteChars {
  std::array<std::array<char, 8>, 256> chars{};
  constexpr ByteChars() {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      for (std::size_t bit = 0; bit < 8; ++bit) chars[byte][bit] = (byte >> bit) & 1 ? '1' : '0';
    }
  }
};
constexpr ByteChars byte_chars;

void expand(const std::uint64_t* words, std::size_t first_bit, std::size_t count, char* out) {
  const std::uint64_t* word = words + first_bit / 64;
  std::size_t done = 0;
  for (; count - done >= 64; done += 64, ++word) {
    for (std::size_t byte = 0; byte < 8; ++byte) {
      // Shifting picks the byte by value, so the result does not depend on the machine's byte
      // order.
      std::memcpy(out + done + 8 * byte, byte_chars.chars[(*word >> (8 * byte)) & 0xFF].data(), 8);
    }
  }
  // At most 63 bits remain, all in *word; when none do, word is not read, as it may point past the
  // line.
  for (std::size_t bit = 0; done < count; ++done, ++bit) {
    out[done] = (*word >> bit) & 1 ? '1' : '0';
  }
}

void xor_rotations(std::uint64_t* x, const std::uint64_t* s, std::uint32_t n,
                   std::uint32_t shift_a, std::uint32_t shift_b) {
  bit_words::xor_rotations(x, s, n, shift_a, shift_b);
}

constexpr Kernel words_kernel_value{"words", fill_base, xor_rotations, apply_flips, expand};

}  // namespace

const Kernel& words_kernel() { return words_kernel_value; }

}  // namespace rotxor
