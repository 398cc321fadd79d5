// The memory of a case's two lines, had in one place before any thread starts: threads
// take address space for their stacks, and a line may need all that is left. Where a
// line's cannot be had, the step that needs it finds out where one thread asks for it, so
// that failures come in the order they always do: the base line's raises EOutOfMemory
// there, the difference line's is asked for once more, the base line drawn.
#pragma once

#include <array>
#include <cstdint>

#include "gen/case/case_lines.h"
#include "gen/case/run_plan.h"
#include "gen/memory/line_memory.h"

namespace rotxor {

class RunMemory {
 public:
  RunMemory() = default;
  // The memory of both lines of `length` positions held as `plan` says, as far as the system
  // gives it.
  static RunMemory try_have(const LinesPlan& plan, int32_t length);

  // Whether both lines' memory was had (or there are no lines).
  bool complete() const {
    return length_ <= 0 || (lines_[0].bytes() != 0 && lines_[1].bytes() != 0);
  }
  // A line's memory, none for an empty line; raises EOutOfMemory where it cannot be had.
  LineMemory take(Line line);

 private:
  int32_t length_ = 0;
  // The difference line's, then the base line's.
  std::array<AlignedMemory::Pages, 2> pages_{};
  std::array<LineMemory, 2> lines_;
};

}  // namespace rotxor
