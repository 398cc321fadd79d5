// The case: a random base line, two cyclic rotations of it, the difference line that marks
// where they differ, and random flips on both lines. The order of the draws and of the
// failures is part of the output (the same values and seed give the same case everywhere)
// and is written here once, whichever way the lines are held.
#pragma once

#include <cstdint>
#include <memory>

#include "gen/case/case_lines.h"
#include "gen/kernels/kernel.h"
#include "rotxor/random_source.h"
#include "rotxor/rotxor.h"

namespace rotxor {

struct CaseOptions {
  const Kernel* kernel = nullptr;
  // A case whose lines are longer than this is streamed, when neither line has more than
  // one flip for every `positions_per_streamed_flip` positions (at least 1).
  std::int32_t longest_kept_line = INT32_MAX;
  std::int32_t positions_per_streamed_flip = 4096;

  // The options for `kernel`, with the threshold it names.
  static CaseOptions for_kernel(const Kernel& kernel) {
    return {&kernel, kernel.longest_kept_line};
  }
};

// For the best kernel this processor runs.
CaseOptions default_case_options();

// Builds the case of the run's values with the seeded source, after all flips, sharing
// the work out among `workers`.
std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options, Workers& workers);
// The same with one worker.
std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options = default_case_options());

}  // namespace rotxor
