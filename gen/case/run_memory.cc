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
  // The base line's first, as one thread asks for it first.
  for (const int line : {1, 0}) memory.lines_[line] = LineMemory::try_have(length, memory.pages_);
  return memory;
}

LineMemory RunMemory::take(Line line) {
  LineMemory& memory = lines_[line == Line::base ? 1 : 0];
  if (memory.bytes() == 0 && line == Line::difference) {
    memory = LineMemory::try_have(length_, pages_);
  }
  if (memory.bytes() == 0 && length_ > 0) raise_out_of_memory();
  return std::move(memory);
}

}  // namespace rotxor
