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
#include "gen/case/line_memory.h"
#include "gen/kernels/kernel.h"

namespace rotxor {

// The base line of length n drawn again from the generator's state before its first bit.
class BaseRedraw {
 public:
  BaseRedraw() = default;
  BaseRedraw(std::uint32_t n, std::uint32_t first_state, std::int32_t range,
             std::int32_t ones_below, const Kernel& kernel);

  // `count` words of the line's bits from bit q on; bits past its end are those the draws
  // after its last would give.
  void words_from(std::uint64_t q, std::uint64_t* words, std::size_t count) const;
  // The words of the rotation that begins at bit `shift`, from its bit q on: the line's
  // bits from (shift + q) mod n on, going on at its start after its end.
  void rotation_words(std::uint64_t shift, std::uint64_t q, std::uint64_t* words,
                      std::size_t count) const;

 private:
  std::uint32_t n_ = 0;
  std::uint32_t first_state_ = 0;
  std::int32_t range_ = 0;
  std::int32_t ones_below_ = 0;
  const Kernel* kernel_ = nullptr;
  std::uint64_t first_word_ = 0;
};

class StreamedLines final : public CaseLines {
 public:
  StreamedLines(std::int32_t length, const Kernel& kernel) : CaseLines(length), kernel_(kernel) {}

  // How many flips of a line its reserved memory holds.
  static std::size_t flip_capacity(std::int32_t length);

  // The base line is not drawn: the source moves on past its draws. The lines' memory is
  // reserved (LineMemory::try_reserved_for_line): only their flips are written into it.
  void make_base(RandomSource& source, std::int32_t range, std::int32_t ones_below,
                 LineMemory memory, std::size_t piece_words, Workers& workers) override;
  void make_difference(std::uint32_t shift_a, std::uint32_t shift_b, LineMemory memory,
                       std::size_t piece_words, Workers& workers) override;
  // The positions are drawn in order and kept sorted in the line's memory, whatever the
  // plan. At most flip_capacity(length) of them.
  void flip(Line line, RandomSource& source, std::uint32_t count, const flips::FlipPlan& plan,
            Workers& workers) override;

  void chars(Line line, std::size_t first, std::size_t count, char* out,
             std::uint64_t* working) const override;
  std::size_t block_size() const override { return block_bits; }
  // Two blocks of bits: the difference line is drawn as two rotations.
  std::size_t working_words() const override { return 2 * block_bits / 64; }

 private:
  // The bits drawn at a time.
  static constexpr std::size_t block_bits = std::size_t{1} << 18;

  void block_chars(Line line, std::size_t first, std::size_t count, char* out,
                   std::uint64_t* working) const;

  const Kernel& kernel_;
  LineMemory base_memory_;
  LineMemory difference_memory_;
  BaseRedraw base_;
  std::uint32_t shift_a_ = 0;
  std::uint32_t shift_b_ = 0;
  std::span<const std::uint32_t> base_flips_;
  std::span<const std::uint32_t> difference_flips_;
};

}  // namespace rotxor
