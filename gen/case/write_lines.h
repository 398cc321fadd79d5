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
#include "gen/workers.h"

namespace rotxor {

// Where the bytes go: a buffer of its own, written into in place or by copy.
template <class Out>
concept CaseOutput = requires(Out& out, const Out& held, std::size_t count,
                              std::string_view bytes) {
  out.prepare();                                  // has the buffer, or raises
  { out.reserve(count) } -> std::same_as<char*>;  // room for count <= capacity() bytes
  out.commit(count);
  out.write(bytes);
  out.end_line();
  { held.failed() } -> std::convertible_to<bool>;  // a write failed: nothing more goes out
  { held.capacity() } -> std::convertible_to<std::size_t>;
};

namespace writing {

// A line by the calling thread alone, a block at a time into the output's buffer.
template <CaseOutput Out>
void write_line_alone(const CaseLines& lines, Line line, Out& out, std::size_t block,
                      std::uint64_t* working) {
  const auto size = static_cast<std::size_t>(lines.length());
  const std::size_t room = out.capacity() / block * block;
  for (std::size_t first = 0; first < size && !out.failed(); first += room) {
    const std::size_t count = std::min(room, size - first);
    lines.chars(line, first, count, out.reserve(count), working);
    out.commit(count);
  }
}

// The output as the shared way writes into it.
template <CaseOutput Out, class Check>
class SinkOf final : public LineSink {
 public:
  SinkOf(Out& out, Check& check) : out_(out), check_(check) {}
  void write(std::string_view bytes) override { out_.write(bytes); }
  bool failed() const override { return out_.failed(); }
  void end_line() override {
    out_.end_line();
    check_();
  }

 private:
  Out& out_;
  Check& check_;
};

}  // namespace writing

// The blocks of the shared way: small enough to be written from the cache, large enough
// for a few pieces for each of several workers.
inline constexpr std::size_t shared_block_bytes = std::size_t{2} << 20;

// In the way the run's plan says (run_plan.h). check() is called after each line's end and
// raises the failure of a write, if there was one. Where the shared way's memory (blocks of
// `shared_bytes`) cannot be had, the calling thread writes alone, in the memory one thread
// needs; where that cannot be had, std::bad_alloc is raised.
template <CaseOutput Out, class Check>
void write_lines(const CaseLines& lines, Out& out, WriterWay way, Workers& workers, Check check,
                 std::size_t shared_bytes = shared_block_bytes) {
  out.prepare();
  // Blocks begin at word boundaries: the output holds one word's characters at least.
  assert(out.capacity() >= 64);
  const std::size_t block = std::min(lines.block_size(), out.capacity() / 64 * 64);
  if (way == WriterWay::shared) {
    writing::SinkOf<Out, Check> sink(out, check);
    if (write_lines_shared(lines, sink, workers, block, shared_bytes)) return;
  }
  // Alone, the calling thread works in the memory of one call.
  const std::unique_ptr<std::uint64_t[]> working(new (std::nothrow)
                                                     std::uint64_t[lines.working_words()]);
  if (!working) throw std::bad_alloc();
  for (const Line line : {Line::difference, Line::base}) {
    writing::write_line_alone(lines, line, out, block, working.get());
    out.end_line();
    check();
  }
}

}  // namespace rotxor
