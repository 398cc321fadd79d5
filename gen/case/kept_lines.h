// Both lines kept as packed bits, each made in place by the kernel.
#pragma once

#include "gen/case/bit_text.h"
#include "gen/case/case_lines.h"
#include "gen/case/run_plan.h"
#include "gen/kernels/kernel.h"
#include "gen/memory/line_memory.h"

namespace rotxor {

class KeptLines final : public CaseLines {
 public:
  // Lines whose flips are made as `plan` says.
  KeptLines(int32_t length, const Kernel& kernel, const KeptLinesPlan& plan)
      : CaseLines(length), kernel_(kernel), plan_(plan) {}

  void make_base(RandomSource& source, int32_t range, int32_t ones_below, LineMemory memory,
                 size_t piece_words, Workers& workers) override;
  void make_difference(uint32_t shift_a, uint32_t shift_b, LineMemory memory, size_t piece_words,
                       Workers& workers) override;
  void flip(Line line, RandomSource& source, uint32_t count, Workers& workers,
            flips::FlipProgress* progress) override;

  // Read from the kept bits; a difference line made as it is written, a block of bits at a
  // time in `working`.
  void chars(Line line, size_t first, size_t count, char* out, uint64_t* working) const override;
  size_t working_words() const override {
    return plan_.difference_as_written ? block_bits / 64 : 0;
  }

 private:
  // The bits of a difference line made as it is written at a time: a block that stays in
  // the core's first cache.
  static constexpr size_t block_bits = size_t{1} << 15;

  uint32_t positions() const { return static_cast<uint32_t>(length()); }

  const Kernel& kernel_;
  KeptLinesPlan plan_;
  BitText base_;
  BitText difference_;
  uint32_t shift_a_ = 0;
  uint32_t shift_b_ = 0;
};

}  // namespace rotxor
