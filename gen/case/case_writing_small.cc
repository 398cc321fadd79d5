// The writing of a program built for one thread: always alone, after the construction.
#include "gen/case/case_writing.h"
#include "gen/case/write_lines.h"

namespace rotxor {

struct CaseWriting::Beside {};

CaseWriting::CaseWriting(StandardOutput& out, const WriterPlan& plan) : out_(out), plan_(plan) {}

CaseWriting::~CaseWriting() = default;

void CaseWriting::operator()(const CaseLines& /*lines*/, Line /*line*/) {}

void CaseWriting::withdraw() {}

void CaseWriting::finish(const CaseLines& lines, Workers& /*workers*/) {
  write_lines_alone(
      lines, out_, plan_.block, [&] { check_output(out_); }, 0);
}

}  // namespace rotxor
