#include "gen/case/kept_lines.h"

#include <algorithm>

namespace rotxor {

namespace {

// A long line is made in parts of this many words, several workers at once.
constexpr std::size_t part_words = (std::size_t{1} << 22) / 64;

std::size_t parts_of(std::int32_t length) {
  if (length < shared_line) return 1;
  return (BitText::word_count_for(length) + part_words - 1) / part_words;
}

}  // namespace

void KeptLines::make_base(RandomSource& source, std::int32_t range, std::int32_t ones_below,
                          Workers& workers) {
  base_ = BitText::uninitialized(length());
  if (length() == 0) return;
  // Each part draws from the state its first bit is reached at.
  const std::uint32_t start = source.state();
  const std::size_t words = base_.word_count();
  workers.run(parts_of(length()), [&](std::size_t part) {
    const std::size_t first = part * part_words;
    const std::uint64_t first_bit = 64 * std::uint64_t{first};
    const auto bits = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        64 * std::uint64_t{std::min(part_words, words - first)}, positions() - first_bit));
    RandomSource part_source;
    part_source.set_state(lcg_steps(first_bit)(start));
    kernel_.fill_base(base_.words() + first, bits, part_source, range, ones_below);
  });
  source.set_state(lcg_steps(positions())(start));
}

void KeptLines::make_difference(std::uint32_t shift_a, std::uint32_t shift_b, Workers& workers) {
  difference_ = BitText::uninitialized(length());
  if (length() == 0) return;
  const std::size_t words = difference_.word_count();
  workers.run(parts_of(length()), [&](std::size_t part) {
    const std::size_t first = part * part_words;
    kernel_.xor_rotations(difference_.words(), base_.words(), positions(), shift_a, shift_b, first,
                          std::min(part_words, words - first));
  });
}

void KeptLines::flip(Line line, RandomSource& source, std::uint32_t count, Workers& workers) {
  BitText& text = line == Line::base ? base_ : difference_;
  kernel_.apply_flips(text.words(), positions(), source, count, workers);
}

void KeptLines::chars(Line line, std::size_t first, std::size_t count, char* out) const {
  const BitText& text = line == Line::base ? base_ : difference_;
  kernel_.expand(text.words(), first, count, out);
}

}  // namespace rotxor
