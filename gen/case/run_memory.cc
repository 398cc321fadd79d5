#include "gen/case/run_memory.h"

#include <utility>

#include "gen/errors/raise_error.h"

namespace rotxor {

RunMemory RunMemory::try_have(const LinesPlan& plan, int32_t length) {
  RunMemory memory;
  // Streamed lines' memory is reserved: only their flips are written into it.
  memory.pages_ = std::holds_alternative<StreamedLinesPlan>(plan) ? AlignedMemory::Pages::reserved
                                                                  : AlignedMemory::Pages::large;
  memory.length_ = length;
  if (length <= 0) return memory;
  // The base line's first, as one thread asks for it first.
  for (const int line : {1, 0}) {
    memory.lines_[line] = LineMemory::try_have(length, memory.pages_);
    memory.had_[line] = memory.lines_[line].bytes() != 0;
  }
  return memory;
}

LineMemory RunMemory::take(Line line) {
  const int index = line == Line::base ? 1 : 0;
  if (!had_[index] && line == Line::difference) {
    lines_[index] = LineMemory::try_have(length_, pages_);
    had_[index] = lines_[index].bytes() != 0;
  }
  if (!had_[index]) raise_out_of_memory();
  return std::move(lines_[index]);
}

}  // namespace rotxor
