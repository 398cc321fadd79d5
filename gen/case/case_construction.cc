#include "gen/case/case_construction.h"

#include "gen/case/checked_int.h"
#include "gen/case/line_holding.h"

namespace rotxor {

namespace {

// A start of 0 is drawn, from 1 to the length; any other start is kept.
std::int32_t drawn_start(std::int32_t start, std::int32_t length, RandomSource& source) {
  return start == 0 ? checked_add_one(source.draw(length)) : start;
}

// How far the rotation that starts at `start` is shifted against the line: start - 1 for a
// start in 1 .. length, 0 otherwise. A start of -2147483648 raises EIntOverflow, as the
// subtraction of 1 comes before the start is compared.
std::uint32_t rotation_shift(std::int32_t length, std::int32_t start) {
  const std::int32_t before_start = checked_sub_one(start);
  if (start >= 1 && start <= length) return static_cast<std::uint32_t>(before_start);
  return 0;
}

void flip_line(CaseLines& lines, Line line, std::int32_t flips, std::int32_t length,
               RandomSource& source, Workers& workers) {
  if (flips <= 0) return;
  if (lines.length() == 0) {
    // The position is drawn and only then found outside the empty line.
    const std::int32_t position = checked_add_one(source.draw(length));
    (void)position;
    raise_range_error();
  }
  lines.flip(line, source, static_cast<std::uint32_t>(flips), workers);
}

}  // namespace

CaseOptions default_case_options() { return CaseOptions::for_kernel(selected_kernel()); }

std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options) {
  Workers one;
  return build_case(values, source, options, one);
}

std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options, Workers& workers) {
  std::unique_ptr<CaseLines> lines = make_lines(values, options);
  const std::int32_t length = values.length;
  const std::int32_t start_a = drawn_start(values.start_a, length, source);
  const std::int32_t start_b = drawn_start(values.start_b, length, source);
  lines->make_base(source, values.draw_range, values.ones_below, workers);
  const std::uint32_t shift_a = rotation_shift(length, start_a);
  const std::uint32_t shift_b = rotation_shift(length, start_b);
  lines->make_difference(shift_a, shift_b, workers);
  flip_line(*lines, Line::difference, values.diff_flips, length, source, workers);
  flip_line(*lines, Line::base, values.base_flips, length, source, workers);
  return lines;
}

}  // namespace rotxor
