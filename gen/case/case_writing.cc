#include "gen/case/case_writing.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <new>

#include "gen/case/shared_writing.h"
#include "gen/threads/companion.h"

namespace rotxor {

namespace {

// A line of kept lines from its character `from` on (a multiple of 64, or the length),
// alone, a block at a time into the output's buffer, until `stop` says so (if not null)
// before a block; returns the characters of the line then written.
size_t write_alone_until(const CaseLines& lines, Line line, StandardOutput& out, size_t block,
                         size_t from, const std::atomic<bool>* stop) {
  const auto size = static_cast<size_t>(lines.length());
  const size_t room = out.capacity() / block * block;
  size_t first = from;
  while (first < size && !out.failed() && (stop == nullptr || !stop->load())) {
    const size_t count = std::min(room, size - first);
    lines.chars(line, first, count, out.reserve(count), nullptr);
    out.commit(count);
    first += count;
  }
  return first;
}

}  // namespace

// The companion's task: the difference line, alone, until the construction is over.
struct CaseWriting::Beside {
  Beside(const CaseLines& lines, StandardOutput& out, size_t block)
      : lines(lines), out(out), block(block) {}
  void operator()(size_t /*task*/, unsigned /*worker*/) {
    written = write_alone_until(lines, Line::difference, out, block, 0, &stop);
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
  // Kept lines, which need no working memory to be read.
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
  const auto check = [&] { check_output(out_); };
  if (!beside_) return write_lines(lines, out_, plan_, workers, check);
  beside_->stop = true;
  beside_->companion.wait();
  // The rest as the plan says: shared where its memory can be had, else alone.
  const std::unique_ptr<SharedWriting> shared =
      try_have_shared_writing(lines, workers, plan_.block, plan_.shared_bytes);
  writing::SinkOf<StandardOutput> sink(out_);
  size_t from = beside_->written;
  for (const Line line : {Line::difference, Line::base}) {
    if (shared) {
      shared->write_line(lines, line, from, sink, workers);
    } else {
      write_alone_until(lines, line, out_, plan_.block, from, nullptr);
    }
    out_.end_line();
    check();
    from = 0;
  }
}

}  // namespace rotxor
