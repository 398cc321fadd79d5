#include "gen/case/run_memory.h"

#include <utility>

#include "gen/errors/raise_error.h"

namespace rotxor {

RunMemory RunMemory::try_have(const LinesPlan& plan, int32_t length) {
  RunMemory memory;
  // Streamed lines' memory is reserved: only their flips are written into it; so is that of a
  // difference line made as it is written, into which nothing is.
  const auto* kept = std::get_if<KeptLinesPlan>(&plan);
  const auto pages = [](bool drawn) {
    return drawn ? AlignedMemory::Pages::large : AlignedMemory::Pages::reserved;
  };
  memory.pages_ = {pages(kept != nullptr && !kept->difference_as_written), pages(kept != nullptr)};
  memory.length_ = length;
  // The base line's first, as one thread asks for it first.
  for (const int line : {1, 0}) {
    memory.lines_[line] = LineMemory::try_have(length, memory.pages_[line]);
  }
  return memory;
}

LineMemory RunMemory::take(Line line) {
  LineMemory& memory = lines_[line == Line::base ? 1 : 0];
  if (memory.bytes() == 0 && line == Line::difference) {
    memory = LineMemory::try_have(length_, pages_[0]);
  }
  if (memory.bytes() == 0 && length_ > 0) raise_out_of_memory();
  return std::move(memory);
}

}  // namespace rotxor
