#include "gen/case/run_memory.h"

#include <utility>

#include "gen/raise_error.h"

namespace rotxor {

RunMemory RunMemory::try_have(Holding holding, std::int32_t length) {
  RunMemory memory;
  if (length <= 0) return memory;
  // The base line's first, as one thread asks for it first.
  for (const int line : {1, 0}) {
    memory.lines_[line] = holding == Holding::kept ? LineMemory::try_for_line(length)
                                                   : LineMemory::try_reserved_for_line(length);
    memory.had_[line] = memory.lines_[line].bytes() != 0;
  }
  return memory;
}

LineMemory RunMemory::take(Line line) {
  const int index = line == Line::base ? 1 : 0;
  if (!had_[index]) raise_out_of_memory();
  return std::move(lines_[index]);
}

}  // namespace rotxor
