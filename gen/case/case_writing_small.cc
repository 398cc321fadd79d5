// The writing of a program built for one thread: always alone, after the construction.
#include "gen/case/case_writing.h"
#include "gen/case/write_lines.h"

namespace rotxor {

void build_and_write(const RunValues& values, RandomSource& source, const CaseOptions& options,
                     PlannedCase& planned, Workers& workers, StandardOutput& out) {
  NothingTold told;
  const auto lines = build_case(values, source, options, planned, workers, told);
  write_lines_alone(*lines, out, planned.plan.writer.block, [&] { check_output(out); });
}

}  // namespace rotxor
