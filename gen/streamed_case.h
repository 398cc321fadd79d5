// A case written from lines drawn again, a block at a time, where the output needs them,
// instead of kept. With the generator's jump-ahead any bit of the base line is one map of
// its first state away, so a rotation is the base line drawn from another bit on; only the
// flips are kept, sorted. This pays when the flips are few: the lines' memory is never
// touched, and their bits never leave the cache.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "gen/kernel.h"
#include "gen/line_room.h"
#include "rotxor/random_source.h"
#include "rotxor/rotxor.h"

namespace rotxor {

// Whether the case of these values is best written from streams by this kernel: a line
// beyond the cache, few flips on each line, and a kernel that draws lines fast.
bool streams_well(const RunValues& values, const Kernel& kernel);

// The base line of length n drawn again from the generator's state before its first bit.
class BaseRedraw {
 public:
  BaseRedraw() = default;
  BaseRedraw(std::uint32_t n, std::uint32_t first_state, std::int32_t range,
             std::int32_t ones_below, const Kernel& kernel);

  std::uint32_t length() const { return n_; }
  // `count` words of the line's bits from position q on (from 0); bits past its end are
  // those the draws after its last would give.
  void words_from(std::uint64_t q, std::uint64_t* words, std::size_t count) const;
  // The line's first 64 bits, as words_from(0) gives them.
  std::uint64_t first_word() const { return first_word_; }

 private:
  std::uint32_t n_ = 0;
  std::uint32_t first_state_ = 0;
  std::int32_t range_ = 0;
  std::int32_t ones_below_ = 0;
  const Kernel* kernel_ = nullptr;
  std::uint64_t first_word_ = 0;
};

// The rotation of the base line that begins at bit `shift`: its bits from there on, going
// on at the line's start after its end, 64 at a time.
class RotationStream {
 public:
  RotationStream() = default;
  RotationStream(const BaseRedraw& base, std::uint32_t shift) : base_(&base), q_(shift) {}
  void next(std::uint64_t* words, std::size_t count);

 private:
  const BaseRedraw* base_ = nullptr;
  std::uint64_t q_ = 0;
};

// Sorted flip positions, toggled into the blocks of a line as the line goes by.
class FlipCursor {
 public:
  FlipCursor() = default;
  explicit FlipCursor(std::span<const std::uint32_t> sorted) : sorted_(sorted) {}
  // Toggles the flips among the next `count` bits, which `words` holds.
  void apply(std::uint64_t* words, std::size_t count);

 private:
  std::span<const std::uint32_t> sorted_;
  std::size_t next_ = 0;
  std::uint64_t done_ = 0;
};

class StreamedCase {
 public:
  // The characters a block may have at most.
  static constexpr std::size_t block_bits = std::size_t{1} << 18;

  // Makes every draw and meets every failure of build_case, in its order, but draws no
  // line: the lines' room is reserved as build_case would take it, untouched but for the
  // sorted flips it holds. Needs a length above 0 and at most flip_room(length) flips on
  // each line.
  StreamedCase(const RunValues& values, RandomSource& source, const Kernel& kernel);
  StreamedCase(const StreamedCase&) = delete;
  StreamedCase& operator=(const StreamedCase&) = delete;

  // How many flips a line's room holds.
  static std::size_t flip_room(std::int32_t length);

  std::int32_t length() const { return length_; }
  // The characters of the next `count` bits of the difference line, then of the base line;
  // `count` is at most block_bits and a multiple of 64 but for a line's last block.
  void difference_chars(std::size_t count, char* out);
  void base_chars(std::size_t count, char* out);

 private:
  std::int32_t length_ = 0;
  const Kernel* kernel_ = nullptr;
  LineRoom base_room_;
  LineRoom difference_room_;
  BaseRedraw base_;
  RotationStream rotation_a_;
  RotationStream rotation_b_;
  RotationStream base_stream_;
  FlipCursor difference_flips_;
  FlipCursor base_flips_;
  std::array<std::uint64_t, block_bits / 64> block_{};
  std::array<std::uint64_t, block_bits / 64> other_{};
};

}  // namespace rotxor
