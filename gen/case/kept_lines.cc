#include "gen/case/kept_lines.h"

#include <algorithm>
#include <utility>

#include "gen/ceil_div.h"

namespace rotxor {

namespace {

// A long line is made in parts of this many words, several workers at once; a shorter one
// in one part of all its words.
constexpr std::size_t shared_part_words = (std::size_t{1} << 22) / 64;

struct Parts {
  std::size_t count;
  std::size_t words;
};

Parts parts_of(std::int32_t length) {
  const std::size_t words = BitText::word_count_for(length);
  if (length < shared_line) return {1, words};
  return {ceil_div(words, shared_part_words), shared_part_words};
}

}  // namespace

void KeptLines::make_base(RandomSource& source, std::int32_t range, std::int32_t ones_below,
                          Workers& workers) {
  base_ = BitText::uninitialized(length());
  if (length() == 0) return;
  // Threads take address space for their stacks, and the difference line may need all that
  // is left: its memory is had before any thread starts, and where it cannot be had yet, one
  // worker draws the base and the memory is asked for again in its place.
  difference_memory_ = LineMemory::for_line_if_free(length());
  Workers one;
  Workers& drawing = difference_memory_.words() != nullptr ? workers : one;
  // Each part draws from the state its first bit is reached at.
  const std::uint32_t start = source.state();
  const std::size_t words = base_.word_count();
  const Parts parts = parts_of(length());
  drawing.run(parts.count, [&](std::size_t part) {
    const std::size_t first = part * parts.words;
    const std::uint64_t first_bit = 64 * std::uint64_t{first};
    const auto bits = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        64 * std::uint64_t{std::min(parts.words, words - first)}, positions() - first_bit));
    RandomSource part_source;
    part_source.set_state(start);
    part_source.advance(first_bit);
    kernel_.fill_base(base_.words() + first, bits, part_source, range, ones_below);
  });
  source.advance(positions());
}

void KeptLines::make_difference(std::uint32_t shift_a, std::uint32_t shift_b, Workers& workers) {
  difference_ = BitText::uninitialized(length(), std::move(difference_memory_));
  if (length() == 0) return;
  const std::size_t words = difference_.word_count();
  const Parts parts = parts_of(length());
  workers.run(parts.count, [&](std::size_t part) {
    const std::size_t first = part * parts.words;
    kernel_.xor_rotations(difference_.words(), base_.words(), positions(), shift_a, shift_b, first,
                          std::min(parts.words, words - first));
  });
}

void KeptLines::flip(Line line, RandomSource& source, std::uint32_t count, Workers& workers) {
  BitText& text = line == Line::base ? base_ : difference_;
  kernel_.apply_flips(text.words(), positions(), source, count, workers);
}

void KeptLines::chars(Line line, std::size_t first, std::size_t count, char* out,
                      std::uint64_t* /*working*/) const {
  const BitText& text = line == Line::base ? base_ : difference_;
  kernel_.expand(text.words(), first, count, out);
}

}  // namespace rotxor
