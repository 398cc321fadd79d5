#include "gen/case/kept_lines.h"

namespace rotxor {

void KeptLines::make_base(RandomSource& source, std::int32_t range, std::int32_t ones_below) {
  base_ = BitText::uninitialized(length());
  if (positions() > 0) kernel_.fill_base(base_.words(), positions(), source, range, ones_below);
}

void KeptLines::make_difference(std::uint32_t shift_a, std::uint32_t shift_b) {
  difference_ = BitText::uninitialized(length());
  if (positions() > 0)
    kernel_.xor_rotations(difference_.words(), base_.words(), positions(), shift_a, shift_b);
}

void KeptLines::flip(Line line, RandomSource& source, std::uint32_t count) {
  BitText& text = line == Line::base ? base_ : difference_;
  kernel_.apply_flips(text.words(), positions(), source, count);
}

void KeptLines::chars(Line line, std::size_t first, std::size_t count, char* out) const {
  const BitText& text = line == Line::base ? base_ : difference_;
  kernel_.expand(text.words(), first, count, out);
}

}  // namespace rotxor
