// The writer beside the flips, driven as the construction drives it: its companion writes
// each block once it is told final and none before; wherever the companion is stopped, the
// rest goes out from there, every byte once; a refused write leaves a prefix, nothing after
// it, and is raised.
#include "gen/case/planned_writing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "gen/flips/progress.h"
#include "rotxor/errors.h"

namespace rotxor {
namespace {

// Lines whose characters follow from the line and the position, which count every call of
// chars that reads a character not yet told final.
class ToldLines final : public CaseLines {
 public:
  explicit ToldLines(int32_t length) : CaseLines(length) {}

  void make_base(RandomSource&, int32_t, int32_t, LineMemory, size_t, Workers&) override {}
  void make_difference(uint32_t, uint32_t, LineMemory, size_t, Workers&) override {}
  void flip(Line, RandomSource&, uint32_t, Workers&, flips::FlipProgress*) override {}

  void chars(Line line, size_t first, size_t count, char* out,
             uint64_t* /*working*/) const override {
    if (first % 64 != 0 || first + count > final_of(line).load()) ++early;
    for (size_t k = 0; k < count; ++k) out[k] = char_at(line, first + k);
  }

  // Told final, as the flips tell it: first here, then to the writer.
  void tell(flips::FlipProgress& progress, Line line, size_t chars) {
    final_of(line) = chars;
    progress.flipped_below(static_cast<uint32_t>(chars));
  }
  std::atomic<size_t>& final_of(Line line) { return final_[line == Line::base ? 1 : 0]; }
  const std::atomic<size_t>& final_of(Line line) const {
    return final_[line == Line::base ? 1 : 0];
  }

  std::string bytes() const {
    std::string text;
    for (const Line line : {Line::difference, Line::base}) {
      for (size_t k = 0; k < static_cast<size_t>(length()); ++k) text += char_at(line, k);
      text += "\r\n";
    }
    return text;
  }

  mutable std::atomic<int> early{0};

 private:
  static char char_at(Line line, size_t position) {
    return (position * 7 / 3 + (line == Line::base ? 1 : 0)) % 2 == 0 ? '0' : '1';
  }

  std::atomic<size_t> final_[2] = {0, 0};
};

// A terminal, so that each committed block reaches it at once, that takes up to `accepts`
// bytes and lets the test wait until the companion has handed it some.
class WaitedChannel final : public Channel {
 public:
  explicit WaitedChannel(size_t accepts) : accepts_(accepts) {}

  platform::StreamKind kind() const override { return platform::StreamKind::terminal; }
  int write(const char* data, size_t size) override {
    const std::lock_guard lock(mutex_);
    if (refused_) ++after_refused;
    const size_t taken = std::min(size, accepts_ - std::min(accepts_, bytes.size()));
    bytes.append(data, taken);
    refused_ = refused_ || taken < size;
    handed_.notify_all();
    return taken == size ? 0 : ENOSPC;
  }
  int close() override { return 0; }

  // Whether `count` bytes came, or a write was refused, within a time that only a
  // companion that never writes them would pass.
  bool handed(size_t count) {
    std::unique_lock lock(mutex_);
    return handed_.wait_for(lock, std::chrono::seconds(60),
                            [&] { return bytes.size() >= count || refused_; });
  }

  std::string bytes;
  int after_refused = 0;  // writes handed over after one was refused

 private:
  size_t accepts_;
  bool refused_ = false;
  std::mutex mutex_;
  std::condition_variable handed_;
};

TEST(WriteLinesBesideFlips, EachBlockOnceFinalAndTheRestFromWhereTheCompanionStopped) {
  // Blocks of 256 characters; lines whose last block is short.
  constexpr size_t length = 1285;
  constexpr size_t room = 256;
  constexpr size_t whole = 2 * length + 4;
  const struct {
    size_t difference;  // characters told final before the companion stops
    size_t base;        // the same of the base line, once the difference line is final
    size_t accepts;     // bytes the output takes
  } rows[] = {
      {0, 0, SIZE_MAX},                // stopped before its first block
      {640, 0, SIZE_MAX},              // inside the difference line, past a block's end
      {1280, 0, SIZE_MAX},             // at a block's end short of the line's
      {length, 0, SIZE_MAX},           // after the difference line and its end
      {length, 704, SIZE_MAX},         // inside the base line
      {length, length, SIZE_MAX},      // after the base line, without its end
      {length, length, 300},           // a refused write inside the difference line
      {length, length, length + 1},    // inside its end
      {length, length, length + 400},  // inside the base line
      {length, length, whole - 1},     // inside the base line's end, which the rest writes
  };
  // The rest written alone, and shared by three workers in blocks of four pieces.
  const WriterPlan plans[] = {{WriterWay::alone, 64, 0, true}, {WriterWay::shared, 64, 256, true}};
  Workers one;
  Workers three(3);
  for (const auto& row : rows) {
    for (const WriterPlan& plan : plans) {
      Workers& workers = plan.way == WriterWay::shared ? three : one;
      ToldLines lines(static_cast<int32_t>(length));
      const std::string expected = lines.bytes().substr(0, row.accepts);
      WaitedChannel channel(row.accepts);
      StandardOutput out(channel, TerminalFlush::each_write, room);
      PlannedWriting writing(out, plan);
      // What the companion hands over once told of `chars` of `line`: whole blocks, and the
      // difference line's end with the line.
      const auto handed_after = [&](Line line, size_t chars) {
        const size_t before = line == Line::base ? length + 2 : 0;
        if (chars == length) return std::min(row.accepts, before + length + (before == 0 ? 2 : 0));
        return std::min(row.accepts, before + chars / room * room);
      };
      flips::FlipProgress* progress = writing.flipping(lines, Line::difference);
      ASSERT_NE(progress, nullptr);
      lines.tell(*progress, Line::difference, row.difference);
      ASSERT_TRUE(channel.handed(handed_after(Line::difference, row.difference)));
      if (row.difference == length) {
        writing(lines, Line::difference);
        progress = writing.flipping(lines, Line::base);
        ASSERT_NE(progress, nullptr);
        lines.tell(*progress, Line::base, row.base);
        ASSERT_TRUE(channel.handed(handed_after(Line::base, row.base)));
      }
      // The case is built: the rest as the plan says, the companion told nothing more.
      lines.final_of(Line::difference) = length;
      lines.final_of(Line::base) = length;
      const bool fits = row.accepts >= whole;
      if (fits) {
        writing.finish(lines, workers);
      } else {
        EXPECT_THROW(writing.finish(lines, workers), EInOutError) << row.accepts;
      }
      EXPECT_TRUE(channel.bytes == expected)
          << row.difference << " " << row.base << " " << row.accepts << " shared "
          << (plan.way == WriterWay::shared);
      EXPECT_EQ(channel.after_refused, 0) << row.accepts;
      EXPECT_EQ(lines.early, 0) << row.difference << " " << row.base;
    }
  }
}

TEST(WriteLinesBesideFlips, AWithdrawnCaseEndsWithWhatWasFinal) {
  // The construction raised: the companion stops where it is, and nothing more goes out.
  constexpr size_t length = 1285;
  const WriterPlan plan{WriterWay::alone, 64, 0, true};
  for (const size_t told : {size_t{0}, size_t{640}, length}) {
    ToldLines lines(static_cast<int32_t>(length));
    WaitedChannel channel(SIZE_MAX);
    StandardOutput out(channel, TerminalFlush::each_write, 256);
    PlannedWriting writing(out, plan);
    flips::FlipProgress* progress = writing.flipping(lines, Line::difference);
    ASSERT_NE(progress, nullptr);
    lines.tell(*progress, Line::difference, told);
    const size_t handed = told == length ? length + 2 : told / 256 * 256;
    ASSERT_TRUE(channel.handed(handed));
    writing.withdraw();
    EXPECT_TRUE(channel.bytes == lines.bytes().substr(0, handed)) << told;
    EXPECT_EQ(lines.early, 0) << told;
  }
}

TEST(WriteLinesBesideFlips, ALineToldFinalAtOnceGoesOutWhole) {
  // A difference line without flips is told final as it is made; the rest of the base line
  // as the case is built, the companion racing the rest of the writing to it.
  constexpr size_t length = size_t{64} * 40;
  const WriterPlan plan{WriterWay::alone, 64, 0, true};
  Workers one;
  for (int round = 0; round < 20; ++round) {
    ToldLines lines(static_cast<int32_t>(length));
    WaitedChannel channel(SIZE_MAX);
    StandardOutput out(channel, TerminalFlush::each_write, 512);
    PlannedWriting writing(out, plan);
    lines.final_of(Line::difference) = length;
    writing(lines, Line::difference);
    flips::FlipProgress* progress = writing.flipping(lines, Line::base);
    ASSERT_NE(progress, nullptr);
    lines.tell(*progress, Line::base, size_t{64} * 17);
    // The companion has the difference line whole, as it was told final, and the base
    // line's first two blocks.
    ASSERT_TRUE(channel.handed(length + 2 + 1024));
    lines.final_of(Line::base) = length;
    writing(lines, Line::base);
    writing.finish(lines, one);
    EXPECT_TRUE(channel.bytes == lines.bytes()) << round;
    EXPECT_EQ(lines.early, 0) << round;
  }
}

TEST(WriteLinesBesideFlips, APlanWithoutItWritesOnceTheCaseIsBuilt) {
  ToldLines lines(1000);
  WaitedChannel channel(SIZE_MAX);
  StandardOutput out(channel, TerminalFlush::each_write, 256);
  const WriterPlan plan{WriterWay::alone, 64, 0, false};
  PlannedWriting writing(out, plan);
  EXPECT_EQ(writing.flipping(lines, Line::difference), nullptr);
  writing(lines, Line::difference);
  EXPECT_EQ(writing.flipping(lines, Line::base), nullptr);
  EXPECT_TRUE(channel.bytes.empty());
  lines.final_of(Line::difference) = 1000;
  lines.final_of(Line::base) = 1000;
  Workers one;
  writing.finish(lines, one);
  EXPECT_TRUE(channel.bytes == lines.bytes());
}

}  // namespace
}  // namespace rotxor
