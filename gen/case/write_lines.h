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
  // Two blocks of 2 MiB, one filled while the other is written: small enough to be written
  // from the cache, large enough for a few parts for each of several workers. Where they
  // cannot be had, one worker writes as it always can.
  const std::size_t shared_room = std::max(block, (std::size_t{2} << 20) / block * block);
  std::unique_ptr<char[]> blocks[2];
  if (workers.count_for(2) > 1) {
    blocks[0].reset(new (std::nothrow) char[shared_room]);
    blocks[1].reset(new (std::nothrow) char[shared_room]);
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
    const std::size_t rounds = (size + shared_room - 1) / shared_room;
    for (std::size_t round = 0; round <= rounds && !out.failed(); ++round) {
      const std::size_t first = round * shared_room;
      const std::size_t count = round < rounds ? std::min(shared_room, size - first) : 0;
      const std::size_t parts = (count + block - 1) / block;
      char* const filled = blocks[round % 2].get();
      const std::string_view written(
          blocks[(round + 1) % 2].get(),
          round > 0 ? std::min(shared_room, size - (first - shared_room)) : 0);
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
