// The bytes of a case as both the program and the library write them: the difference line,
// CR LF, the base line, CR LF, in blocks that start at word boundaries. One writer, two
// ways: alone, the calling thread fills each block straight into the output's buffer;
// shared, several workers fill one block while the block before it is written
// (shared_writing.h). Everything either way needs is had before the first byte (the
// working memory of chars among it, one for each worker that writes): a want of memory
// leaves the output empty, only a failed write leaves a prefix.
#pragma once

#include <algorithm>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>

#include "gen/case/case_lines.h"
#include "gen/case/run_plan.h"
#include "gen/case/shared_writing.h"
#include "gen/threads/workers.h"

namespace rotxor {

// Where the bytes go: a buffer of its own, written into in place or by copy.
template <class Out>
concept CaseOutput = requires(Out& out, const Out& held, size_t count, std::string_view bytes) {
  out.prepare();                                  // has the buffer, or raises
  { out.reserve(count) } -> std::same_as<char*>;  // room for count <= capacity() bytes
  out.commit(count);
  out.write(bytes);
  out.end_line();
  { held.failed() } -> std::convertible_to<bool>;  // a write failed: nothing more goes out
  { held.capacity() } -> std::convertible_to<size_t>;
};

namespace writing {

// A line by the calling thread alone, a block at a time into the output's buffer.
template <CaseOutput Out>
void write_line_alone(const CaseLines& lines, Line line, Out& out, size_t block,
                      uint64_t* working) {
  const auto size = static_cast<size_t>(lines.length());
  const size_t room = out.capacity() / block * block;
  for (size_t first = 0; first < size && !out.failed(); first += room) {
    const size_t count = std::min(room, size - first);
    lines.chars(line, first, count, out.reserve(count), working);
    out.commit(count);
  }
}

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

// As the run's plan says (run_plan.h). check() is called after each line's end and raises
// the failure of a write, if there was one. Where the shared way's memory cannot be had, the
// calling thread writes alone, in the memory one thread needs; where that cannot be had,
// std::bad_alloc is raised.
template <CaseOutput Out, class Check>
void write_lines(const CaseLines& lines, Out& out, const WriterPlan& plan, Workers& workers,
                 Check check) {
  out.prepare();
  // Blocks begin at word boundaries, and the output's buffer holds one at least.
  const size_t block = plan.block;
  assert(block >= 64 && block % 64 == 0 && block <= out.capacity());
  const std::unique_ptr<SharedWriting> shared =
      plan.way == WriterWay::shared
          ? try_have_shared_writing(lines, workers, block, plan.shared_bytes)
          : nullptr;
  // Alone, the calling thread works in the memory of one call, where chars needs any.
  const size_t words = shared ? 0 : lines.working_words();
  const std::unique_ptr<uint64_t[]> working(words > 0 ? new (std::nothrow) uint64_t[words]
                                                      : nullptr);
  if (words > 0 && !working) throw std::bad_alloc();
  writing::SinkOf<Out> sink(out);
  for (const Line line : {Line::difference, Line::base}) {
    if (shared) {
      shared->write_line(lines, line, sink, workers);
    } else {
      writing::write_line_alone(lines, line, out, block, working.get());
    }
    out.end_line();
    check();
  }
}

}  // namespace rotxor
