#include "gen/case/case_writing.h"

#include "gen/case/shared_writing.h"

namespace rotxor {

void write_case_lines(const CaseLines& lines, StandardOutput& out, const WriterPlan& plan,
                      Workers& workers) {
  write_lines(lines, out, plan, workers, [&] { check_output(out); });
}

}  // namespace rotxor
