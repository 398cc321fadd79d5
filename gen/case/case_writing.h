// The program's writing of a case: both lines to standard output as the run's plan says
// (case_writing.cc), or alone in a program built for one thread (case_writing_small.cc).
// Where the plan says, the difference line goes out on a companion thread beside the base
// line's flips, from the moment the construction tells that it is final; the rest once the
// case is built. A failed write is raised after the line it fell in.
#pragma once

#include <memory>

#include "gen/case/case_construction.h"
#include "gen/case/case_lines.h"
#include "gen/case/run_plan.h"
#include "gen/errors/raise_error.h"
#include "gen/threads/workers.h"
#include "platform/standard_output.h"

namespace rotxor {

class CaseWriting final : public LineFinal {
 public:
  CaseWriting(StandardOutput& out, const WriterPlan& plan);
  // Stops the companion after its block, if one writes.
  ~CaseWriting();

  void operator()(const CaseLines& lines, Line line) override;
  void withdraw() override;
  // The rest of the case, once it is built, by `workers` where the plan shares it.
  void finish(const CaseLines& lines, Workers& workers);

 private:
  struct Beside;
  StandardOutput& out_;
  const WriterPlan& plan_;
  std::unique_ptr<Beside> beside_;
};

// Raises the failure of a write to `out`, if there was one.
inline void check_output(StandardOutput& out) {
  if (const int error = out.take_error(); error != 0) raise_in_out_error(error);
}

}  // namespace rotxor
