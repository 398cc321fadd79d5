// The writing of a program with threads (case_writing.cc), told by the construction as it
// goes: where the plan says, a companion thread writes the lines beside their flips, from
// the difference line's flips on, each block once it is told final, the difference line and
// then the base line; once the case is built, the rest goes out in the plan's way from where
// the companion stopped.
#pragma once

#include <memory>

#include "gen/case/case_construction.h"
#include "gen/case/case_lines.h"
#include "gen/case/run_plan.h"
#include "gen/flips/progress_fwd.h"
#include "gen/threads/workers.h"
#include "platform/standard_output.h"

namespace rotxor {

class PlannedWriting final : public LineFinal {
 public:
  // Writes to `out` as `plan` says; both outlive it.
  PlannedWriting(StandardOutput& out, const WriterPlan& plan);
  // Stops a companion after its block, if one writes.
  ~PlannedWriting();

  // The companion starts as the difference line's flips begin, and is told how far each
  // line is final as its flips go.
  flips::FlipProgress* flipping(const CaseLines& lines, Line line) override;
  // A line is final: a difference line without flips starts the companion.
  void operator()(const CaseLines& lines, Line line) override;
  void withdraw() override;

  // The rest of the case, once it is built, by `workers` where the plan shares it; a failed
  // write is raised after the line it fell in, or, where the companion met it, after the
  // first line the rest of the writing comes to.
  void finish(const CaseLines& lines, Workers& workers);

 private:
  struct Beside;
  // The companion, where the plan says, from the first time a line is told of.
  void start_beside(const CaseLines& lines);

  StandardOutput& out_;
  const WriterPlan& plan_;
  std::unique_ptr<Beside> beside_;
};

}  // namespace rotxor
