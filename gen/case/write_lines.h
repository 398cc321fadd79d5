// The bytes of a case as both the program and the library write them: the difference line,
// CR LF, the base line, CR LF, in blocks that start at word boundaries. One writer, two
// ways: alone, the calling thread fills each block straight into the output's buffer;
// shared, several workers fill one block, a part each, while the block before it is
// written, so that making and writing overlap and each block is still in the cache when it
// is written. Everything either way needs is had before the first byte: a want of memory
// leaves the output empty, only a failed write leaves a prefix.
#pragma once

#include <algorithm>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <memory>
#include <new>
#include <string_view>

#include "gen/case/case_lines.h"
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

namespace detail {

// A line by the calling thread alone, a block at a time into the output's buffer.
template <CaseOutput Out>
void write_line_alone(const CaseLines& lines, Line line, Out& out, std::size_t block) {
  const auto size = static_cast<std::size_t>(lines.length());
  const std::size_t room = out.capacity() / block * block;
  for (std::size_t first = 0; first < size && !out.failed(); first += room) {
    const std::size_t count = std::min(room, size - first);
    lines.chars(line, first, count, out.reserve(count));
    out.commit(count);
  }
}

// The two blocks of the shared way, had together or not at all, without raising.
class SharedBlocks {
 public:
  SharedBlocks() = default;
  static SharedBlocks if_free(std::size_t size) {
    SharedBlocks blocks;
    blocks.blocks_[0].reset(new (std::nothrow) char[size]);
    blocks.blocks_[1].reset(new (std::nothrow) char[size]);
    if (!blocks.blocks_[0] || !blocks.blocks_[1]) return {};
    blocks.size_ = size;
    return blocks;
  }
  explicit operator bool() const { return size_ != 0; }
  std::size_t size() const { return size_; }
  char* block(std::size_t round) const { return blocks_[round % 2].get(); }

 private:
  std::unique_ptr<char[]> blocks_[2];
  std::size_t size_ = 0;
};

// A line by several workers: in round r they fill block r % 2 while one of them writes the
// block of round r - 1.
template <CaseOutput Out>
void write_line_shared(const CaseLines& lines, Line line, Out& out, Workers& workers,
                       std::size_t block, const SharedBlocks& shared) {
  const auto size = static_cast<std::size_t>(lines.length());
  const std::size_t room = shared.size();
  const std::size_t rounds = (size + room - 1) / room;
  for (std::size_t round = 0; round <= rounds && !out.failed(); ++round) {
    const std::size_t first = round * room;
    const std::size_t count = round < rounds ? std::min(room, size - first) : 0;
    const std::size_t parts = (count + block - 1) / block;
    char* const filled = shared.block(round);
    const std::string_view written(shared.block(round + 1),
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
}

}  // namespace detail

// The blocks of the shared way: small enough to be written from the cache, large enough
// for a few parts for each of several workers.
inline constexpr std::size_t shared_block_bytes = std::size_t{2} << 20;

// check() is called after each line's end and raises the failure of a write, if there was
// one. Where the shared blocks of `shared_bytes` cannot be had, the calling thread writes
// alone, in the memory it always needs.
template <CaseOutput Out, class Check>
void write_lines(const CaseLines& lines, Out& out, Workers& workers, Check check,
                 std::size_t shared_bytes = shared_block_bytes) {
  out.prepare();
  // Blocks begin at word boundaries: the output holds one word's characters at least.
  assert(out.capacity() >= 64);
  const std::size_t block = std::min(lines.block_size(), out.capacity() / 64 * 64);
  const detail::SharedBlocks shared =
      workers.count_for(2) > 1
          ? detail::SharedBlocks::if_free(std::max(block, shared_bytes / block * block))
          : detail::SharedBlocks{};
  for (const Line line : {Line::difference, Line::base}) {
    if (!shared) {
      detail::write_line_alone(lines, line, out, block);
    } else {
      detail::write_line_shared(lines, line, out, workers, block, shared);
    }
    out.end_line();
    check();
  }
}

}  // namespace rotxor
