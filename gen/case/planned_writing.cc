#include "gen/case/planned_writing.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <new>

#include "gen/case/case_writing.h"
#include "gen/case/shared_writing.h"
#include "gen/flips/progress.h"
#include "gen/threads/companion.h"
#include "gen/threads/guarded.h"

namespace rotxor {

// The companion's task: the case's bytes in order, each block once the construction has
// told that its characters are final, until the construction is over; the base line without
// its end, which the rest of the writing gives.
struct PlannedWriting::Beside {
  // What a line's flips tell, passed on to the companion.
  struct Flipped final : flips::FlipProgress {
    Flipped(Beside& beside, Line line) : beside(beside), line(line) {}
    void flipped_below(uint32_t positions) override { beside.final_below(line, positions); }
    Beside& beside;
    Line line;
  };

  // What the construction has told: the characters of each line that are final.
  struct Told {
    size_t final_chars[2] = {0, 0};  // the difference line's, the base line's
    bool stopping = false;
    size_t& final_of(Line line) { return final_chars[line == Line::base ? 1 : 0]; }
    size_t final_of(Line line) const { return final_chars[line == Line::base ? 1 : 0]; }
  };

  Beside(const CaseLines& lines, StandardOutput& out, size_t block)
      : lines(lines), out(out), block(block) {}

  // Every character of `line` below `chars` is final.
  void final_below(Line line, size_t chars) {
    told.change([&](Told& state) { state.final_of(line) = std::max(state.final_of(line), chars); });
  }
  // The companion goes no further than its block.
  void stop() {
    told.change([](Told& state) { state.stopping = true; });
  }

  void operator()(size_t /*task*/, unsigned /*worker*/) {
    const auto size = static_cast<size_t>(lines.length());
    const size_t room = out.capacity() / block * block;
    assert(room > 0);
    for (const Line line : {Line::difference, Line::base}) {
      for (size_t chars = 0; chars < size;) {
        const size_t count = std::min(room, size - chars);
        if (!final_by(line, chars + count) || out.failed()) return;
        lines.chars(line, chars, count, out.reserve(count), nullptr);
        out.commit(count);
        chars += count;
        written.chars = chars;
      }
      if (line == Line::base) return;
      out.end_line();
      written = {Line::base, 0};
    }
  }

  // Waits until the characters of `line` below `end` are final: false if told to stop first.
  bool final_by(Line line, size_t end) {
    const Told now = told.wait_until(
        [&](const Told& state) { return state.stopping || state.final_of(line) >= end; });
    return !now.stopping;
  }

  const CaseLines& lines;
  StandardOutput& out;
  size_t block;
  Flipped difference_flipped{*this, Line::difference};
  Flipped base_flipped{*this, Line::base};
  Guarded<Told> told;
  WrittenSoFar written;  // by the companion, read once it is waited for
  Companion companion;   // destroyed first: waits for the task
};

PlannedWriting::PlannedWriting(StandardOutput& out, const WriterPlan& plan)
    : out_(out), plan_(plan) {}

PlannedWriting::~PlannedWriting() {
  if (beside_) beside_->stop();
}

flips::FlipProgress* PlannedWriting::flipping(const CaseLines& lines, Line line) {
  if (line == Line::difference) start_beside(lines);
  if (!beside_) return nullptr;
  return line == Line::base ? &beside_->base_flipped : &beside_->difference_flipped;
}

void PlannedWriting::operator()(const CaseLines& lines, Line line) {
  if (line == Line::difference) start_beside(lines);
  if (beside_) beside_->final_below(line, static_cast<size_t>(lines.length()));
}

void PlannedWriting::withdraw() {
  if (!beside_) return;
  beside_->stop();
  beside_->companion.wait();
  beside_.reset();
}

void PlannedWriting::finish(const CaseLines& lines, Workers& workers) {
  WrittenSoFar written;
  if (beside_) {
    beside_->stop();
    beside_->companion.wait();
    written = beside_->written;
  }
  write_lines_from(
      lines, out_, plan_, workers, [&] { check_output(out_); }, written);
}

void PlannedWriting::start_beside(const CaseLines& lines) {
  // The plan writes beside the flips only a long line's case, whose flips raise nothing, so
  // that no failure follows the first byte (and were one raised, withdraw() stops the
  // companion before the lines go).
  if (!plan_.beside_flips || beside_) return;
  // Kept lines with flips, read with no working memory.
  assert(lines.working_words() == 0);
  // The output's buffer first, as the writer has it first; without memory for the rest, the
  // case is written once it is built.
  out_.prepare();
  beside_.reset(new (std::nothrow) Beside(lines, out_, plan_.block));
  if (beside_) beside_->companion.start(*beside_);
}

}  // namespace rotxor
