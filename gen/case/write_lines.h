// The bytes of a case as both the program and the library write them: the difference line,
// CR LF, the base line, CR LF, in blocks that start at word boundaries and are filled
// straight into the output's buffer, as many at once as there are workers.
#pragma once

#include <algorithm>
#include <cstddef>

#include "gen/case/case_lines.h"
#include "gen/workers.h"

namespace rotxor {

// Out has reserve(count) (room for count <= capacity() bytes), commit(count), end_line(),
// failed() and capacity(). check() is called after each line's end and raises the failure
// of a write, if there was one.
template <class Out, class Check>
void write_lines(const CaseLines& lines, Out& out, Workers& workers, Check check) {
  const auto size = static_cast<std::size_t>(lines.length());
  const std::size_t block = std::min(lines.block_size(), out.capacity() / 64 * 64);
  const std::size_t room = out.capacity() / block * block;
  for (const Line line : {Line::difference, Line::base}) {
    for (std::size_t first = 0; first < size && !out.failed(); first += room) {
      const std::size_t count = std::min(room, size - first);
      char* chars = out.reserve(count);
      workers.run((count + block - 1) / block, [&](std::size_t k) {
        lines.chars(line, first + k * block, std::min(block, count - k * block), chars + k * block);
      });
      out.commit(count);
    }
    out.end_line();
    check();
  }
}

}  // namespace rotxor
