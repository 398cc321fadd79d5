// The writing of a program built for one thread: always alone.
#include "gen/case/case_writing.h"
#include "gen/case/write_lines.h"

namespace rotxor {

void write_case_lines(const CaseLines& lines, StandardOutput& out, const WriterPlan& plan,
                      Workers& /*workers*/) {
  write_lines_alone(lines, out, plan.block, [&] { check_output(out); });
}

}  // namespace rotxor
