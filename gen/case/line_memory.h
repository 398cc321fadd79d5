// LineMemory: the memory of a packed line, its words and one more after them. Large lines
// start on a large-page boundary and fill whole large pages, so that the system can back
// them with large pages. Nothing in it is touched: the system commits its pages only when
// they are first written, so memory that is reserved and never written costs address
// space, not pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace rotxor {

class LineMemory {
 public:
  LineMemory() = default;
  // Memory for a line of `length` bits and the word after them, none for a length of 0 or
  // less; raises EOutOfMemory when the system refuses it.
  static LineMemory for_line(std::int32_t length);
  // The same memory for a line that is never drawn into: no large pages, so that the few
  // bytes written into it take a small page each.
  static LineMemory reserved_for_line(std::int32_t length);
  // The memory of `for_line`, or none where the system refuses it.
  static LineMemory for_line_if_free(std::int32_t length);
  // The bytes such memory takes.
  static std::size_t bytes_for(std::int32_t length);

  std::uint64_t* words() const { return words_.get(); }
  std::size_t bytes() const { return bytes_; }

 private:
  static LineMemory allocate(std::int32_t length, bool advise_large_pages, bool required);

  struct Release {
    std::align_val_t alignment;
    void operator()(std::uint64_t* words) const { ::operator delete[](words, alignment); }
  };

  std::unique_ptr<std::uint64_t[], Release> words_{
      nullptr, Release{std::align_val_t{alignof(std::uint64_t)}}};
  std::size_t bytes_ = 0;
};

}  // namespace rotxor
