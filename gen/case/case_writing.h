// The program's writing of a case: both lines to standard output as the run's plan says,
// alone or shared (case_writing.cc), or alone in a program built for one thread
// (case_writing_small.cc). A failed write is raised after the line it fell in.
#pragma once

#include "gen/case/case_lines.h"
#include "gen/case/run_plan.h"
#include "gen/errors/raise_error.h"
#include "gen/threads/workers.h"
#include "platform/standard_output.h"

namespace rotxor {

void write_case_lines(const CaseLines& lines, StandardOutput& out, const WriterPlan& plan,
                      Workers& workers);

// Raises the failure of a write to `out`, if there was one.
inline void check_output(StandardOutput& out) {
  if (const int error = out.take_error(); error != 0) raise_in_out_error(error);
}

}  // namespace rotxor
