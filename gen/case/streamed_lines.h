// Lines that are not kept but drawn again, a block at a time, where the output needs them.
// With the generator's jump-ahead any bit of the base line is one map of its first state
// away, so a rotation is the base line drawn from another bit on; only the flips are kept,
// sorted. This pays when the flips are few: the lines' memory is reserved as kept lines
// would take it, so that a case fails where it would, but it is never written but for
// the flips, and the lines' bits never leave the cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "gen/case/case_lines.h"
#include "gen/kernels/kernel.h"
#include "gen/memory/line_memory.h"

namespace rotxor {

// The base line of length n drawn again from the generator's state before its first bit.
class BaseRedraw {
 public:
  BaseRedraw() = default;
  BaseRedraw(uint32_t n, uint32_t first_state, int32_t range, int32_t ones_below,
             const Kernel& kernel);

  // `count` words of the line's bits from bit q on; bits past its end are those the draws
  // after its last would give.
  void words_from(uint64_t q, uint64_t* words, size_t count) const;
  // The words of the rotation that begins at bit `shift`, from its bit q on: the line's
  // bits from (shift + q) mod n on, going on at its start after its end.
  void rotation_words(uint64_t shift, uint64_t q, uint64_t* words, size_t count) const;

 private:
  uint32_t n_ = 0;
  uint32_t first_state_ = 0;
  int32_t range_ = 0;
  int32_t ones_below_ = 0;
  const Kernel* kernel_ = nullptr;
  uint64_t first_word_ = 0;
};

// How many flip positions the memory of a streamed line of `length` positions holds, laid
// on large pages of `large_page` bytes (0: none).
size_t streamed_flip_capacity(int32_t length, size_t large_page);

class StreamedLines final : public CaseLines {
 public:
  StreamedLines(int32_t length, const Kernel& kernel) : CaseLines(length), kernel_(kernel) {}

  // The base line is not drawn: the source moves on past its draws. The lines' memory is
  // reserved (AlignedMemory::Pages::reserved): only their flips are written into it.
  void make_base(RandomSource& source, int32_t range, int32_t ones_below, LineMemory memory,
                 size_t piece_words, Workers& workers) override;
  void make_difference(uint32_t shift_a, uint32_t shift_b, LineMemory memory, size_t piece_words,
                       Workers& workers) override;
  // The positions are drawn in order and kept sorted in the line's memory, at most
  // as many as its memory holds (streamed_flip_capacity); all at once.
  void flip(Line line, RandomSource& source, uint32_t count, Workers& workers,
            flips::FlipProgress* progress) override;

  void chars(Line line, size_t first, size_t count, char* out, uint64_t* working) const override;
  // Two blocks of bits: the difference line is drawn as two rotations.
  size_t working_words() const override { return 2 * block_bits / 64; }

 private:
  // The bits drawn at a time.
  static constexpr size_t block_bits = size_t{1} << 18;

  void block_chars(Line line, size_t first, size_t count, char* out, uint64_t* working) const;

  const Kernel& kernel_;
  LineMemory base_memory_;
  LineMemory difference_memory_;
  BaseRedraw base_;
  uint32_t shift_a_ = 0;
  uint32_t shift_b_ = 0;
  std::span<const uint32_t> base_flips_;
  std::span<const uint32_t> difference_flips_;
};

}  // namespace rotxor
