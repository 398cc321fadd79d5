// The bytes of a case as both the program and the library write them: the difference line,
// CR LF, the base line, CR LF, in blocks that start at word boundaries. Written alone here,
// the calling thread filling each block straight into the output's buffer; or shared, by
// several workers (shared_writing.h). Everything either way needs is had before the first
// byte (the working memory of chars among it, one for each worker that writes): a want of
// memory leaves the output empty, only a failed write leaves a prefix.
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

// A line from its character `from` on (a multiple of 64, or the line's length) by the
// calling thread alone, a block at a time into the output's buffer, until a write fails.
template <CaseOutput Out>
void write_line_alone(const CaseLines& lines, Line line, Out& out, size_t block, uint64_t* working,
                      size_t from) {
  const auto size = static_cast<size_t>(lines.length());
  const size_t room = out.capacity() / block * block;
  for (size_t first = from; first < size && !out.failed(); first += room) {
    const size_t count = std::min(room, size - first);
    lines.chars(line, first, count, out.reserve(count), working);
    out.commit(count);
  }
}

}  // namespace writing

// Both lines by the calling thread alone, in blocks of `block` characters (a multiple of 64
// that the output's buffer holds), the output's buffer and the working memory of chars had
// first (else std::bad_alloc). check() is called after each line's end and raises the
// failure of a write, if there was one.
template <CaseOutput Out, class Check>
void write_lines_alone(const CaseLines& lines, Out& out, size_t block, Check check) {
  out.prepare();
  assert(block >= 64 && block % 64 == 0 && block <= out.capacity());
  const size_t words = lines.working_words();
  const std::unique_ptr<uint64_t[]> working(words > 0 ? new (std::nothrow) uint64_t[words]
                                                      : nullptr);
  if (words > 0 && !working) throw std::bad_alloc();
  for (const Line line : {Line::difference, Line::base}) {
    writing::write_line_alone(lines, line, out, block, working.get(), 0);
    out.end_line();
    check();
  }
}

}  // namespace rotxor
