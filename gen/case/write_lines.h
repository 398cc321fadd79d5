// The bytes of a case as both the program and the library write them: the difference line,
// CR LF, the base line, CR LF, in blocks that start at word boundaries. One writer, two
// ways: alone, the calling thread fills each block straight into the output's buffer;
// shared, several workers fill one block, a part each, while the block before it is
// written, so that making and writing overlap and each block is still in the cache when it
// is written. Everything either way needs is had before the first byte (the working memory
// of chars among it, one for each worker that writes): a want of memory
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

// The memory of the shared way: its two blocks of `size` bytes, and the working memory of
// chars, `words` for each of `writers` workers; had together or not at all, without
// raising.
class SharedMemory {
 public:
  SharedMemory() = default;
  static SharedMemory if_free(std::size_t size, std::size_t words, unsigned writers) {
    SharedMemory memory;
    memory.blocks_[0].reset(new (std::nothrow) char[size]);
    memory.blocks_[1].reset(new (std::nothrow) char[size]);
    if (words <= SIZE_MAX / sizeof(std::uint64_t) / writers) {
      memory.working_.reset(new (std::nothrow) std::uint64_t[words * writers]);
    }
    if (!memory.blocks_[0] || !memory.blocks_[1] || !memory.working_) return {};
    memory.size_ = size;
    memory.words_ = words;
    return memory;
  }
  explicit operator bool() const { return size_ != 0; }
  std::size_t size() const { return size_; }
  char* block(std::size_t round) const { return blocks_[round % 2].get(); }
  std::uint64_t* working(unsigned worker) const { return working_.get() + worker * words_; }

 private:
  std::unique_ptr<char[]> blocks_[2];
  std::unique_ptr<std::uint64_t[]> working_;
  std::size_t size_ = 0;
  std::size_t words_ = 0;
};

// A line by several workers: in round r they fill block r % 2 while one of them writes the
// block of round r - 1, each worker in working memory of its own.
template <CaseOutput Out>
void write_line_shared(const CaseLines& lines, Line line, Out& out, Workers& workers,
                       std::size_t block, const SharedMemory& shared) {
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
    workers.run(parts + 1, [&](std::size_t k, unsigned worker) {
      if (k == 0) {
        if (!written.empty()) out.write(written);
        return;
      }
      const std::size_t at = (k - 1) * block;
      lines.chars(line, first + at, std::min(block, count - at), filled + at,
                  shared.working(worker));
    });
  }
}

}  // namespace detail

// The blocks of the shared way: small enough to be written from the cache, large enough
// for a few parts for each of several workers.
inline constexpr std::size_t shared_block_bytes = std::size_t{2} << 20;

// check() is called after each line's end and raises the failure of a write, if there was
// one. Where the shared way's memory (blocks of `shared_bytes`) cannot be had, the calling
// thread writes alone, in the memory one thread needs; where that cannot be had,
// std::bad_alloc is raised.
template <CaseOutput Out, class Check>
void write_lines(const CaseLines& lines, Out& out, Workers& workers, Check check,
                 std::size_t shared_bytes = shared_block_bytes) {
  out.prepare();
  // Blocks begin at word boundaries: the output holds one word's characters at least.
  assert(out.capacity() >= 64);
  const std::size_t block = std::min(lines.block_size(), out.capacity() / 64 * 64);
  const std::size_t shared_size = std::max(block, shared_bytes / block * block);
  // A round has a task for each part of a block and one that writes.
  const detail::SharedMemory shared =
      workers.count_for(2) > 1
          ? detail::SharedMemory::if_free(shared_size, lines.working_words(),
                                          workers.count_for(shared_size / block + 1))
          : detail::SharedMemory{};
  // Alone, the calling thread works in the memory of one call.
  const auto working = std::make_unique<std::uint64_t[]>(shared ? 0 : lines.working_words());
  for (const Line line : {Line::difference, Line::base}) {
    if (!shared) {
      detail::write_line_alone(lines, line, out, block, working.get());
    } else {
      detail::write_line_shared(lines, line, out, workers, block, shared);
    }
    out.end_line();
    check();
  }
}

}  // namespace rotxor
