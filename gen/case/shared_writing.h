// The shared way of writing a case's lines: several workers fill one block, a part each,
// while the block before it is written, so that making and writing overlap and each block
// is still in the cache when it is written. shared_writing.cc does it; a program built
// for one thread takes shared_writing_none.cc, which never has its memory.
#pragma once

#include <cstddef>
#include <string_view>

#include "gen/case/case_lines.h"
#include "gen/workers.h"

namespace rotxor {

// Where the shared way's bytes go.
class LineSink {
 public:
  virtual void write(std::string_view bytes) = 0;
  // Whether a write has failed: nothing more goes out.
  virtual bool failed() const = 0;
  // Ends a line, and raises the failure of a write, if there was one.
  virtual void end_line() = 0;

 protected:
  LineSink() = default;
  LineSink(const LineSink&) = default;
  LineSink& operator=(const LineSink&) = default;
  ~LineSink() = default;
};

// Writes both lines the shared way in blocks of `shared_bytes` (whole pieces of `block`
// bytes) and returns true; returns false, having written nothing, where its memory (two
// blocks, and the working memory of chars for each worker that writes) cannot be had.
bool write_lines_shared(const CaseLines& lines, LineSink& out, Workers& workers, std::size_t block,
                        std::size_t shared_bytes);

}  // namespace rotxor
