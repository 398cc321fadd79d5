// The bytes of a case as both the program and the library write them: the difference line,
// CR LF, the base line, CR LF, in blocks that start at word boundaries. One worker fills
// them straight into the output's buffer; several fill one block, a part each, while the
// block before it is written, so that making and writing overlap and each block is still in
// the cache when it is written.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <string_view>

#include "gen/case/case_lines.h"
#include "gen/workers.h"

namespace rotxor {

// Out has reserve(count) (room for count <= capacity() bytes), commit(count),
// write(bytes), end_line(), failed() and capacity(). check() is called after each line's
// end and raises the failure of a write, if there was one.
template <class Out, class Check>
void write_lines(const CaseLines& lines, Out& out, Workers& workers, Check check) {
  const auto size = static_cast<std::size_t>(lines.length());
  const std::size_t block = std::min(lines.block_size(), out.capacity() / 64 * 64);
  // Blocks of a few parts a worker, two of them: one filled while the other is written.
  // Where they cannot be had, one worker writes as it always can.
  const std::size_t room = block * 4 * workers.count_for(SIZE_MAX);
  std::unique_ptr<char[]> blocks[2];
  if (workers.count_for(2) > 1) {
    blocks[0].reset(new (std::nothrow) char[room]);
    blocks[1].reset(new (std::nothrow) char[room]);
  }
  if (!blocks[0] || !blocks[1]) {
    const std::size_t room = out.capacity() / block * block;
    for (const Line line : {Line::difference, Line::base}) {
      for (std::size_t first = 0; first < size && !out.failed(); first += room) {
        const std::size_t count = std::min(room, size - first);
        lines.chars(line, first, count, out.reserve(count));
        out.commit(count);
      }
      out.end_line();
      check();
    }
    return;
  }
  for (const Line line : {Line::difference, Line::base}) {
    const std::size_t rounds = (size + room - 1) / room;
    for (std::size_t round = 0; round <= rounds && !out.failed(); ++round) {
      const std::size_t first = round * room;
      const std::size_t count = round < rounds ? std::min(room, size - first) : 0;
      const std::size_t parts = (count + block - 1) / block;
      char* const filled = blocks[round % 2].get();
      const std::string_view written(blocks[(round + 1) % 2].get(),
                                     round > 0 ? std::min(room, size - (first - room)) : 0);
      // Task 0 writes the block before, the others fill this one.
      workers.run(parts + 1, [&](std::size_t k) {
        if (k == 0) {
          if (!written.empty()) out.write(written);
          return;
        }
        const std::size_t at = (k - 1) * block;
        lines.chars(line, first + at, std::min(block, count - at), filled + at);
      });
    }
    out.end_line();
    check();
  }
}

}  // namespace rotxor
