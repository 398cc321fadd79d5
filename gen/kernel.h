// The bulk work of a case, over packed bits: drawing the base line, the difference of two
// rotations, the flips, and the expansion to "0"/"1". The portable kernel is the plain
// definition; faster ones beside it must give the same bits and leave the same state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "rotxor/random_source.h"

namespace rotxor {

struct Kernel {
  const char* name;
  // One draw per position, in order: bit i is 1 when draw(range) < ones_below. n > 0; the
  // padding bits of the last word are 0.
  void (*fill_base)(std::uint64_t* words, std::uint32_t n, RandomSource& source, std::int32_t range,
                    std::int32_t ones_below);
  // Bit i of x is bit (i + shift_a) % n of s XOR bit (i + shift_b) % n of s; shifts < n.
  void (*xor_rotations)(std::uint64_t* x, const std::uint64_t* s, std::uint32_t n,
                        std::uint32_t shift_a, std::uint32_t shift_b);
  // `count` flips, each at index draw(n), in order. n > 0.
  void (*apply_flips)(std::uint64_t* words, std::uint32_t n, RandomSource& source,
                      std::uint32_t count);
  // The characters of `count` bits from `first_bit`, a multiple of 64.
  void (*expand)(const std::uint64_t* words, std::size_t first_bit, std::size_t count, char* out);
  // Whether fill_base is so fast that drawing a long line three times costs no more than
  // keeping it in fresh memory.
  bool draws_lines_again = false;
};

const Kernel& portable_kernel();

// Every kernel this processor can run, the portable one first.
std::span<const Kernel* const> runnable_kernels();

// The fastest runnable kernel, chosen once.
const Kernel& selected_kernel();

}  // namespace rotxor
