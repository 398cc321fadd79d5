/*
 * Asks for the memory of both lines ahead of the construction, then moves each line's memory out
 * to the step that makes it.
 */
#include "gen/case/run_memory.h"

#include <utility>

#include "gen/raise_error.h"

namespace rotxor {

namespace {

LineMemory try_have_line(Holding holding, int32_t length) {
  return holding == Holding::kept ? LineMemory::try_for_line(length)
                                  : LineMemory::try_reserved_for_line(length);
}

}  // namespace

RunMemory RunMemory::try_have(Holding holding, int32_t length) {
  RunMemory memory;
  memory.holding_ = holding;
  memory.length_ = length;
  if (length <= 0) return memory;
  // The base line's first, as one thread asks for it first.
  for (const int line : {1, 0}) {
    // Index 1 is the base line and 0 the difference line, as in take.
    memory.lines_[line] = try_have_line(holding, length);
    memory.had_[line] = memory.lines_[line].bytes() != 0;
  }
  return memory;
}

LineMemory RunMemory::take(Line line) {
  const int index = line == Line::base ? 1 : 0;
  // A refused difference line is asked for once more when its step comes; a refused base line is
  // not. Only a failure here raises, not one in try_have.
  if (!had_[index] && line == Line::difference) {
    lines_[index] = try_have_line(holding_, length_);
    had_[index] = lines_[index].bytes() != 0;
  }
  if (!had_[index]) raise_out_of_memory();
  return std::move(lines_[index]);
}

}  // namespace rotxor
