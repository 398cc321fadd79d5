/*
 * Builds a case whole in memory: draws the starts left open, fills the base line, xors two of its
 * rotations into the difference line, then flips bits on both. One source runs through all these
 * steps, so moving a step that draws changes the output. rotate_from and difference_line get the
 * same result position by position, without shifts.
 */
#include "gen/case_construction.h"

#include "gen/checked_int.h"

namespace rotxor {

std::int32_t drawn_start(std::int32_t start, std::int32_t length, RandomSource& source) {
  return start == 0 ? checked_add_one(source.draw(length)) : start;
}

std::uint32_t rotation_shift(std::int32_t length, std::int32_t start) {
  // Only a start of -2147483648 fails, when 1 is taken from it.
  const std::int32_t before_start = checked_sub_one(start);
  // A start outside the line means no rotation: with length 5, start 3 shifts by 2 and start 9 by
  // 0.
  if (start >= 1 && start <= length) return static_cast<std::uint32_t>(before_start);
  return 0;
}

namespace {

void flip_line(BitText& line, std::int32_t length, std::int32_t flips, RandomSource& source,
               const Kernel& kernel) {
  if (flips <= 0) return;
  if (line.empty()) {
    // The position is drawn and only then found outside the empty line.
    const std::int32_t position = checked_add_one(source.draw(length));
    line.put(position, flip_bit(line.at(position)));
    return;
  }
  kernel.apply_flips(line.words(), static_cast<std::uint32_t>(length), source,
                     static_cast<std::uint32_t>(flips));
}

}  // namespace

CaseLines build_case(const RunValues& values, RandomSource& source) {
  return build_case(values, source, selected_kernel());
}

CaseLines build_case(const RunValues& values, RandomSource& source, const Kernel& kernel) {
  const std::int32_t length = values.length;
  // A negative length counts as 0, and the kernel is then not called to fill or xor.
  const auto n = static_cast<std::uint32_t>(length > 0 ? length : 0);
  const std::int32_t start_a = drawn_start(values.start_a, length, source);
  const std::int32_t start_b = drawn_start(values.start_b, length, source);

  BitText base = BitText::uninitialized(length);
  if (n > 0) kernel.fill_base(base.words(), n, source, values.draw_range, values.ones_below);

  const std::uint32_t shift_a = rotation_shift(length, start_a);
  const std::uint32_t shift_b = rotation_shift(length, start_b);

  BitText difference = BitText::uninitialized(length);
  if (n > 0) kernel.xor_rotations(difference.words(), base.words(), n, shift_a, shift_b);

  // Flips come after the xor, so those on the base line leave the difference line as it is.
  flip_line(difference, length, values.diff_flips, source, kernel);
  flip_line(base, length, values.base_flips, source, kernel);
  return {std::move(difference), std::move(base)};
}

// With s 10110 and start 3, 110 is followed by 10, giving 11010.
BitText rotate_from(const BitText& s, std::int32_t start) {
  BitText from_start = copy(s, start, s.length());
  return concat(from_start, copy(s, 1, checked_sub_one(start)));
}

BitText difference_line(const BitText& rb, const BitText& ra, std::int32_t length) {
  BitText x(length);
  for (std::int32_t i = 1; i <= length; ++i) x.put(i, rb.at(i) != ra.at(i) ? '1' : '0');
  return x;
}

}  // namespace rotxor
