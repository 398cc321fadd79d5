// LineRoom: the memory of a packed line, its words and one more after them. Large lines
// start on a large-page boundary and fill whole large pages, so that the system can back
// them with large pages. Nothing in the room is touched: the system gives its pages only
// when they are first written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace rotxor {

class LineRoom {
 public:
  LineRoom() = default;
  // Room for a line of `length` bits and the word after them, none for a length of 0 or
  // less; raises EOutOfMemory when the system refuses it.
  static LineRoom for_line(std::int32_t length);
  // The same room for a line that is never drawn into: no large pages, so that the few
  // bytes written into it take a small page each.
  static LineRoom reserved_for_line(std::int32_t length);
  // The bytes that room takes.
  static std::size_t bytes_for(std::int32_t length);

  std::uint64_t* words() const { return words_.get(); }
  std::size_t bytes() const { return bytes_; }

 private:
  static LineRoom allocate(std::int32_t length, bool advise_large_pages);

  struct Release {
    std::align_val_t alignment;
    void operator()(std::uint64_t* words) const { ::operator delete[](words, alignment); }
  };

  std::unique_ptr<std::uint64_t[], Release> words_{
      nullptr, Release{std::align_val_t{alignof(std::uint64_t)}}};
  std::size_t bytes_ = 0;
};

}  // namespace rotxor
