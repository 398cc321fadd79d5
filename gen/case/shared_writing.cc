#include "gen/case/shared_writing.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "gen/bits/ceil_div.h"

namespace rotxor {

namespace {

// The memory of the shared way: its two blocks of `size` bytes, and the working memory of
// chars, `words` for each of `writers` workers; had together or not at all, without
// raising.
class SharedMemory {
 public:
  SharedMemory() = default;
  static SharedMemory try_have(size_t size, size_t words, unsigned writers) {
    SharedMemory memory;
    memory.blocks_[0].reset(new (std::nothrow) char[size]);
    memory.blocks_[1].reset(new (std::nothrow) char[size]);
    if (words <= SIZE_MAX / sizeof(uint64_t) / writers) {
      memory.working_.reset(new (std::nothrow) uint64_t[words * writers]);
    }
    if (!memory.blocks_[0] || !memory.blocks_[1] || !memory.working_) return {};
    memory.size_ = size;
    memory.words_ = words;
    return memory;
  }
  explicit operator bool() const { return size_ != 0; }
  size_t size() const { return size_; }
  char* block(size_t round) const { return blocks_[round % 2].get(); }
  uint64_t* working(unsigned worker) const { return working_.get() + worker * words_; }

 private:
  std::unique_ptr<char[]> blocks_[2];
  std::unique_ptr<uint64_t[]> working_;
  size_t size_ = 0;
  size_t words_ = 0;
};

// In round r the workers fill block r % 2 while one of them writes the block of round r - 1,
// each worker in working memory of its own.
class SharedWriter final : public SharedWriting {
 public:
  SharedWriter(SharedMemory memory, size_t block) : shared_(std::move(memory)), block_(block) {}

  void write_line(const CaseLines& lines, Line line, size_t from, BlockSink& out,
                  Workers& workers) override {
    const auto size = static_cast<size_t>(lines.length());
    const size_t room = shared_.size();
    const size_t rounds = ceil_div(size - std::min(from, size), room);
    for (size_t round = 0; round <= rounds && !out.failed(); ++round) {
      const size_t first = from + round * room;
      const size_t count = round < rounds ? std::min(room, size - first) : 0;
      const size_t pieces = ceil_div(count, block_);
      char* const filled = shared_.block(round);
      const std::string_view written(shared_.block(round + 1),
                                     round > 0 ? std::min(room, size - (first - room)) : 0);
      // Task 0 writes the block before, the others fill this one.
      workers.run(pieces + 1, [&](size_t k, unsigned worker) {
        if (k == 0) {
          if (!written.empty()) out.write(written);
          return;
        }
        const size_t at = (k - 1) * block_;
        lines.chars(line, first + at, std::min(block_, count - at), filled + at,
                    shared_.working(worker));
      });
    }
  }

 private:
  SharedMemory shared_;
  size_t block_;
};

}  // namespace

std::unique_ptr<SharedWriting> try_have_shared_writing(const CaseLines& lines, Workers& workers,
                                                       size_t block, size_t shared_bytes) {
  const size_t shared_size = std::max(block, shared_bytes / block * block);
  // A round has a task for each piece of a block and one that writes.
  SharedMemory memory = SharedMemory::try_have(shared_size, lines.working_words(),
                                               workers.count_for(shared_size / block + 1));
  if (!memory) return nullptr;
  return std::unique_ptr<SharedWriting>(new (std::nothrow) SharedWriter(std::move(memory), block));
}

}  // namespace rotxor
