// Both lines kept as packed bits, each made in place by the kernel.
#pragma once

#include "gen/case/bit_text.h"
#include "gen/case/case_lines.h"
#include "gen/case/line_memory.h"
#include "gen/kernels/kernel.h"

namespace rotxor {

class KeptLines final : public CaseLines {
 public:
  KeptLines(std::int32_t length, const Kernel& kernel) : CaseLines(length), kernel_(kernel) {}

  void make_base(RandomSource& source, std::int32_t range, std::int32_t ones_below,
                 LineMemory memory, std::size_t piece_words, Workers& workers) override;
  void make_difference(std::uint32_t shift_a, std::uint32_t shift_b, LineMemory memory,
                       std::size_t piece_words, Workers& workers) override;
  void flip(Line line, RandomSource& source, std::uint32_t count, const flips::FlipPlan& plan,
            Workers& workers) override;

  // Read from the kept bits: no working memory.
  void chars(Line line, std::size_t first, std::size_t count, char* out,
             std::uint64_t* working) const override;
  // Characters from a block of bits that stays in the core's cache.
  std::size_t block_size() const override { return std::size_t{1} << 16; }

 private:
  std::uint32_t positions() const { return static_cast<std::uint32_t>(length()); }

  const Kernel& kernel_;
  BitText base_;
  BitText difference_;
};

}  // namespace rotxor
