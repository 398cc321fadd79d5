// The case: a random base line, two cyclic rotations of it, the difference line that marks
// where they differ, and random flips on both lines. The order of the draws and of the
// failures belongs to the output (the same values and seed give the same case everywhere)
// and is written here once, whichever way the lines are held.
#pragma once

#include <cstdint>
#include <memory>

#include "gen/case/case_lines.h"
#include "gen/case/run_memory.h"
#include "gen/case/run_plan.h"
#include "gen/flips/progress_fwd.h"
#include "gen/kernels/kernel.h"
#include "rotxor/random_source.h"
#include "rotxor/run_values.h"

namespace rotxor {

// A run's plan and the memory it needs, had before any thread starts.
struct PlannedCase {
  RunPlan plan;
  RunMemory memory;
};

// Plans the case of `values` for up to `worker_count` workers and has its lines' memory;
// where that cannot all be had, the plan is one worker's, so that the run ends as one
// thread's would.
PlannedCase plan_case(const RunValues& values, const CaseOptions& options, unsigned worker_count);

// What the construction tells as it goes: each line of the case once it is final, that is
// once no later step changes it, and on the way the prefix of a line that its flips have
// made final. The difference line is final before the base line's flips.
class LineFinal {
 public:
  // The line's flips begin: where to tell how far the line is final as its flips go (all
  // below a position), or null.
  virtual flips::FlipProgress* flipping(const CaseLines& /*lines*/, Line /*line*/) {
    return nullptr;
  }
  virtual void operator()(const CaseLines& /*lines*/, Line /*line*/) {}
  // The construction raised once the lines were made: nothing may read them now.
  virtual void withdraw() {}

 protected:
  ~LineFinal() = default;
};

// Told nothing, by callers that wait for the whole case.
class NothingTold final : public LineFinal {};

// Builds the planned case with the seeded source, after all flips, by `workers`, which
// have at least the plan's, telling `told` of each line as it becomes final.
std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options, PlannedCase& planned,
                                      Workers& workers, LineFinal& told);

}  // namespace rotxor
