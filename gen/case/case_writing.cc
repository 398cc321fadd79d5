/*
 * Builds the case while a PlannedWriting, told of each line as it becomes final, may already write
 * it; finish comes once both lines are built.
 */
#include "gen/case/case_writing.h"

#include <memory>

#include "gen/case/planned_writing.h"

namespace rotxor {

void build_and_write(const RunValues& values, RandomSource& source, const CaseOptions& options,
                     PlannedCase& planned, Workers& workers, StandardOutput& out) {
  PlannedWriting writing(out, planned.plan.writer);
  const std::unique_ptr<CaseLines> lines =
      build_case(values, source, options, planned, workers, writing);
  writing.finish(*lines, workers);
}

}  // namespace rotxor
