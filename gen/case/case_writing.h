// The program's case, built and written to standard output as the run's plan says
// (case_writing.cc), or alone in a program built for one thread (case_writing_small.cc).
// Where the plan says, the lines go out on a companion thread beside their flips, from the
// difference line's flips on, each block once the construction has told that it is final;
// the rest once the case is built. A failed write is raised after the line it fell in.
#pragma once

#include "gen/case/case_construction.h"
#include "gen/errors/raise_error.h"
#include "gen/threads/workers.h"
#include "platform/standard_output.h"

namespace rotxor {

// Builds the planned case with the seeded source by `workers` (build_case) and writes it
// to `out`, every failure raised.
void build_and_write(const RunValues& values, RandomSource& source, const CaseOptions& options,
                     PlannedCase& planned, Workers& workers, StandardOutput& out);

// Raises the failure of a write to `out`, if there was one.
inline void check_output(StandardOutput& out) {
  if (const int error = out.take_error(); error != 0) raise_in_out_error(error);
}

}  // namespace rotxor
