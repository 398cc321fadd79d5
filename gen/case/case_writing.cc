#include "gen/case/case_writing.h"

#include <atomic>
#include <cassert>
#include <new>

#include "gen/case/shared_writing.h"
#include "gen/threads/companion.h"

namespace rotxor {

// The companion's task: the difference line, alone, until the construction is over.
struct CaseWriting::Beside {
  Beside(const CaseLines& lines, StandardOutput& out, size_t block)
      : lines(lines), out(out), block(block) {}
  void operator()(size_t /*task*/, unsigned /*worker*/) {
    written = writing::write_line_alone(lines, Line::difference, out, block, nullptr, 0,
                                        [this] { return !stop.load(); });
  }

  const CaseLines& lines;
  StandardOutput& out;
  size_t block;
  std::atomic<bool> stop{false};
  size_t written = 0;   // of the difference line, once the companion is waited for
  Companion companion;  // destroyed first: waits for the task
};

CaseWriting::CaseWriting(StandardOutput& out, const WriterPlan& plan) : out_(out), plan_(plan) {}

CaseWriting::~CaseWriting() {
  if (beside_) beside_->stop = true;
}

void CaseWriting::operator()(const CaseLines& lines, Line line) {
  // The plan writes beside the flips only a long line's case, whose later steps raise
  // nothing, so that no failure follows the first byte (and were one raised, withdraw()
  // stops the companion before the lines go).
  if (line != Line::difference || !plan_.beside_flips) return;
  // Kept lines with base flips, whose difference line is kept too: read with no working
  // memory.
  assert(lines.working_words() == 0);
  // The output's buffer first, as the writer has it first; without memory for the rest,
  // the case is written once it is built.
  out_.prepare();
  beside_.reset(new (std::nothrow) Beside(lines, out_, plan_.block));
  if (beside_) beside_->companion.start(*beside_);
}

void CaseWriting::withdraw() {
  if (!beside_) return;
  beside_->stop = true;
  beside_->companion.wait();
  beside_.reset();
}

void CaseWriting::finish(const CaseLines& lines, Workers& workers) {
  size_t difference_written = 0;
  if (beside_) {
    beside_->stop = true;
    beside_->companion.wait();
    difference_written = beside_->written;
  }
  write_lines_from(
      lines, out_, plan_, workers, [&] { check_output(out_); }, difference_written);
}

}  // namespace rotxor
