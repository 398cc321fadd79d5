#include "gen/case/case_construction.h"

#include "gen/case/checked_int.h"
#include "gen/case/line_holding.h"

namespace rotxor {

namespace {

// A start of 0 is drawn, from 1 to the length; any other start is kept.
int32_t drawn_start(int32_t start, int32_t length, RandomSource& source) {
  return start == 0 ? checked_add_one(source.draw(length)) : start;
}

// How far the rotation that starts at `start` is shifted against the line: start - 1 for a
// start in 1 .. length, 0 otherwise. A start of -2147483648 raises EIntOverflow, as the
// subtraction of 1 comes before the start is compared.
uint32_t rotation_shift(int32_t length, int32_t start) {
  const int32_t before_start = checked_sub_one(start);
  if (start >= 1 && start <= length) return static_cast<uint32_t>(before_start);
  return 0;
}

void flip_line(CaseLines& lines, Line line, int32_t flips, int32_t length, RandomSource& source,
               Workers& workers, LineFinal& told) {
  if (flips <= 0) return;
  if (lines.length() == 0) {
    // The position is drawn and only then found outside the empty line.
    const int32_t position = checked_add_one(source.draw(length));
    (void)position;
    raise_range_error();
  }
  lines.flip(line, source, static_cast<uint32_t>(flips), workers, told.flipping(lines, line));
}

}  // namespace

PlannedCase plan_case(const RunValues& values, const CaseOptions& options, unsigned worker_count) {
  PlannedCase planned{plan_run(values, options, worker_count), {}};
  planned.memory = RunMemory::try_have(planned.plan.lines, values.length);
  // The lines' memory is that of one worker's plan too: where it cannot be had, the run
  // ends as one thread's would, starting none.
  if (!planned.memory.complete()) planned.plan = plan_run(values, options, 1);
  return planned;
}

std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options, PlannedCase& planned,
                                      Workers& workers, LineFinal& told) {
  const RunPlan& plan = planned.plan;
  std::unique_ptr<CaseLines> lines = make_lines(plan.lines, values.length, *options.kernel);
  Workers one;
  Workers& step_workers = plan.worker_count > 1 ? workers : one;
  const int32_t length = values.length;
  const int32_t start_a = drawn_start(values.start_a, length, source);
  const int32_t start_b = drawn_start(values.start_b, length, source);
  lines->make_base(source, values.draw_range, values.ones_below, planned.memory.take(Line::base),
                   plan.piece_words, step_workers);
  const uint32_t shift_a = rotation_shift(length, start_a);
  const uint32_t shift_b = rotation_shift(length, start_b);
  lines->make_difference(shift_a, shift_b, planned.memory.take(Line::difference), plan.piece_words,
                         step_workers);
  try {
    flip_line(*lines, Line::difference, values.diff_flips, length, source, step_workers, told);
    told(*lines, Line::difference);
    flip_line(*lines, Line::base, values.base_flips, length, source, step_workers, told);
    told(*lines, Line::base);
  } catch (...) {
    told.withdraw();
    throw;
  }
  return lines;
}

}  // namespace rotxor
