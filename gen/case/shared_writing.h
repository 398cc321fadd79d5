// The shared way of writing a case's lines: several workers fill one block, a piece each,
// while the block before it is written, so that making and writing overlap and each block
// is still in the cache when it is written (shared_writing.cc); and the writer of both
// ways, as the run's plan says.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>

#include "gen/case/run_plan.h"
#include "gen/case/write_lines.h"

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

  // One line of `lines` from its character `from` on (a multiple of 64, or the line's
  // length: nothing), without its end.
  virtual void write_line(const CaseLines& lines, Line line, size_t from, BlockSink& out,
                          Workers& workers) = 0;
};

// The shared way for `lines` in blocks of `shared_bytes` (whole pieces of `block` bytes), or
// none, without raising, where its memory cannot be had.
std::unique_ptr<SharedWriting> try_have_shared_writing(const CaseLines& lines, Workers& workers,
                                                       size_t block, size_t shared_bytes);

namespace writing {

// The output as the shared way writes into it.
template <CaseOutput Out>
class SinkOf final : public BlockSink {
 public:
  explicit SinkOf(Out& out) : out_(out) {}
  void write(std::string_view bytes) override { out_.write(bytes); }
  bool failed() const override { return out_.failed(); }

 private:
  Out& out_;
};

}  // namespace writing

// How far another writer took a case: the lines before `line` with their ends, and `chars`
// characters of `line` (a multiple of 64, or its length).
struct WrittenSoFar {
  Line line = Line::difference;
  size_t chars = 0;
};

// Both lines in the way the run's plan says (run_plan.h), as write_lines_alone says, from
// where another writer left them; where the shared way's memory cannot be had, the calling
// thread writes alone, in the memory one thread needs.
template <CaseOutput Out, class Check>
void write_lines_from(const CaseLines& lines, Out& out, const WriterPlan& plan, Workers& workers,
                      Check check, WrittenSoFar written) {
  // The output's buffer first, as one thread has it first.
  out.prepare();
  const std::unique_ptr<SharedWriting> shared =
      plan.way == WriterWay::shared
          ? try_have_shared_writing(lines, workers, plan.block, plan.shared_bytes)
          : nullptr;
  // Alone, the working memory of chars for the calling thread.
  const size_t words = shared ? 0 : lines.working_words();
  const std::unique_ptr<uint64_t[]> working(words > 0 ? new (std::nothrow) uint64_t[words]
                                                      : nullptr);
  if (words > 0 && !working) throw std::bad_alloc();
  writing::SinkOf<Out> sink(out);
  assert(plan.block >= 64 && plan.block % 64 == 0 && plan.block <= out.capacity());
  for (const Line line : {Line::difference, Line::base}) {
    // A line the other writer ended: the failure of a write in it is raised now.
    if (line != written.line && written.line == Line::base) {
      check();
      continue;
    }
    const size_t from = line == written.line ? written.chars : 0;
    if (shared) {
      shared->write_line(lines, line, from, sink, workers);
    } else {
      writing::write_line_alone(lines, line, out, plan.block, working.get(), from);
    }
    out.end_line();
    check();
  }
}

// Both lines, from the start.
template <CaseOutput Out, class Check>
void write_lines(const CaseLines& lines, Out& out, const WriterPlan& plan, Workers& workers,
                 Check check) {
  write_lines_from(lines, out, plan, workers, check, {});
}

}  // namespace rotxor
