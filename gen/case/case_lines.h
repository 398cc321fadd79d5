// The two lines of a case, as the construction makes them and the program reads them. The
// construction takes the steps below in its one order (case_construction.h); how the lines
// are held is the holder's own: kept as packed bits, or streamed, that is drawn again
// where the output needs them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gen/flips/progress_fwd.h"
#include "gen/memory/line_memory.h"
#include "gen/threads/workers.h"
#include "rotxor/random_source.h"

namespace rotxor {

enum class Line { difference, base };

class CaseLines {
 public:
  virtual ~CaseLines() = default;
  CaseLines(const CaseLines&) = delete;
  CaseLines& operator=(const CaseLines&) = delete;

  // The characters in each line: 0 for a length of 0 or less.
  int32_t length() const { return length_; }

  // The steps of the construction, as the run's plan says (run_plan.h), by `workers`. The
  // lines are made in `memory` had for them (run_memory.h), in pieces of `piece_words`
  // words, a task each.
  // The base line: one draw per position, bit i "1" when draw(range) < ones_below.
  virtual void make_base(RandomSource& source, int32_t range, int32_t ones_below, LineMemory memory,
                         size_t piece_words, Workers& workers) = 0;
  // The difference line: "1" where the base line's rotations that begin at the bits
  // shift_a and shift_b (from 0, below the length) differ.
  virtual void make_difference(uint32_t shift_a, uint32_t shift_b, LineMemory memory,
                               size_t piece_words, Workers& workers) = 0;
  // `count` flips of a line that is not empty, each at draw(length), in order, made the
  // holder's own way; where that makes them a span of the line at a time, `progress` (if
  // not null) is told of each span as it has all its flips.
  virtual void flip(Line line, RandomSource& source, uint32_t count, Workers& workers,
                    flips::FlipProgress* progress) = 0;

  // The characters of `count` positions of a line from `first` on (from 0, a multiple of
  // 64), made in `working`: working_words() words that no other call uses meanwhile. Any
  // part of either line may be read, also from several threads at once.
  virtual void chars(Line line, size_t first, size_t count, char* out, uint64_t* working) const = 0;
  // The working memory of one call of chars, in words. Its caller has it with the rest of
  // its memory, one for each thread that reads, not on the stack: a thread's stack may be
  // limited to a few pages.
  virtual size_t working_words() const { return 0; }

 protected:
  explicit CaseLines(int32_t length) : length_(length > 0 ? length : 0) {}

 private:
  int32_t length_;
};

}  // namespace rotxor
