// The shared way of writing a case's lines: several workers fill one block, a piece each,
// while the block before it is written, so that making and writing overlap and each block
// is still in the cache when it is written. shared_writing.cc does it; a program built
// for one thread takes shared_writing_none.cc, which never has its memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "gen/case/case_lines.h"
#include "gen/threads/workers.h"

namespace rotxor {

// Where the shared way's blocks go.
class BlockSink {
 public:
  virtual void write(std::string_view bytes) = 0;
  // Whether a write has failed: nothing more goes out.
  virtual bool failed() const = 0;

 protected:
  ~BlockSink() = default;
};

// The shared way with its memory: two blocks, and the working memory of chars for each
// worker that writes.
class SharedWriting {
 public:
  virtual ~SharedWriting() = default;

  // One line of `lines`, without its end.
  virtual void write_line(const CaseLines& lines, Line line, BlockSink& out, Workers& workers) = 0;
};

// The shared way for `lines` in blocks of `shared_bytes` (whole pieces of `block` bytes), or
// none, without raising, where its memory cannot be had.
std::unique_ptr<SharedWriting> try_have_shared_writing(const CaseLines& lines, Workers& workers,
                                                       size_t block, size_t shared_bytes);

}  // namespace rotxor
