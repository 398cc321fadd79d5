// AlignedMemory: a block of memory had without raising, at an alignment of its own, and
// released with it. A large block may be laid on large pages (aligned to the system's
// large page and filled to whole ones), so that the system can back it with them: random
// access then misses the address cache far less often. Nothing in it is touched: the
// system commits its pages only when they are first written.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace rotxor {

class AlignedMemory {
 public:
  enum class Pages {
    large,     // on large pages where the block takes half of one or more
    reserved,  // laid out as `large`, but left to small pages: for memory rarely written
  };

  AlignedMemory() = default;

  // At least `bytes`, aligned to `alignment` (a power of two) or more, laid on the system's
  // large pages; empty where the system refuses it.
  static AlignedMemory try_have(size_t bytes, size_t alignment, Pages pages) noexcept;
  // The bytes such a block takes where the large pages have `large_page` bytes (0: none).
  static size_t bytes_for(size_t bytes, size_t large_page);

  void* data() const { return memory_.get(); }
  size_t size() const { return size_; }
  explicit operator bool() const { return memory_ != nullptr; }

 private:
  struct Release {
    std::align_val_t alignment;
    void operator()(unsigned char* memory) const { ::operator delete(memory, alignment); }
  };

  std::unique_ptr<unsigned char, Release> memory_{nullptr, Release{std::align_val_t{1}}};
  size_t size_ = 0;
};

}  // namespace rotxor
