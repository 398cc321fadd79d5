/*
 * Both overloads end in the planned build_case, the shorter one by way of the longer.
 */
#include "gen/case/unplanned_case.h"

namespace rotxor {

std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options, Workers& workers) {
  PlannedCase planned = plan_case(values, options, workers.wanted());
  NothingTold told;
  return build_case(values, source, options, planned, workers, told);
}

std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options) {
  // Lives only until this call returns, so the case handed back must not refer to it.
  Workers one;
  return build_case(values, source, options, one);
}

}  // namespace rotxor
