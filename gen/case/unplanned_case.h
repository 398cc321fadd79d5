// The case in one call, for callers without a plan of their own (the library, tests): it
// is planned here, for the workers given.
#pragma once

#include <memory>

#include "gen/case/case_construction.h"

namespace rotxor {

std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options, Workers& workers);
// The same with one worker.
std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options = default_case_options());

}  // namespace rotxor
