// The writer's two ways, taken on purpose: shared among workers with blocks of any size,
// and alone where the shared blocks cannot be had; each writes the case's bytes, each call
// of chars in working memory of its own.
#include "gen/case/shared_writing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <string>
#include <thread>

#include "gen/case/unplanned_case.h"
#include "platform/standard_output.h"
#include "tests/support/case_result.h"
#include "tests/support/fake_channel.h"

namespace rotxor {
namespace {

TEST(WriteLines, SharedOrAloneWhereTheBlocksCannotBeHad) {
  const RunValues values{100003, 1, 3, 0, 0, 77, 99, 8};
  const testing::CaseResult expected = testing::reference_case(values);
  const std::string bytes = expected.difference + "\r\n" + expected.base + "\r\n";
  Workers workers(4);
  for (const CaseOptions& options :
       {default_case_options(), testing::streaming_options(selected_kernel())}) {
    // Blocks of one part, of a few, of more than the line, and more than any system gives.
    for (const size_t shared_bytes :
         {size_t{4096}, size_t{3 * 4096 + 5}, size_t{1} << 20, size_t{1} << 62}) {
      RandomSource source;
      source.seed(values.seed);
      const auto lines = build_case(values, source, options);
      testing::FakeChannel channel;
      StandardOutput out(channel, TerminalFlush::line_end, 4096);
      int checks = 0;
      write_lines(*lines, out, {WriterWay::shared, 4096, shared_bytes}, workers, [&] { ++checks; });
      out.flush();
      EXPECT_TRUE(channel.bytes == bytes)
          << shared_bytes << " " << options.tuning.longest_kept_line;
      EXPECT_EQ(checks, 2);
    }
  }
}

// Where the shared way goes on from where another writer stopped: from any word's start of a
// line, in rounds of one block and of a few, to its end; from its end, nothing.
TEST(WriteLines, TheSharedWayWritesALineFromAnyStart) {
  const RunValues values{100003, 1, 3, 0, 0, 77, 99, 8};
  const testing::CaseResult expected = testing::reference_case(values);
  RandomSource source;
  source.seed(values.seed);
  const auto lines = build_case(values, source);
  struct Taken final : BlockSink {
    void write(std::string_view bytes) override { text += bytes; }
    bool failed() const override { return false; }
    std::string text;
  };
  Workers workers(3);
  for (const size_t shared_bytes : {size_t{4096}, size_t{3} * 4096}) {
    const auto shared = try_have_shared_writing(*lines, workers, 4096, shared_bytes);
    ASSERT_NE(shared, nullptr);
    for (const size_t from :
         {size_t{0}, size_t{64}, size_t{4096}, size_t{3} * 4096 + 64, size_t{100003}}) {
      Taken taken;
      shared->write_line(*lines, Line::difference, from, taken, workers);
      EXPECT_TRUE(taken.text == expected.difference.substr(std::min<size_t>(from, 100003)))
          << shared_bytes << " " << from;
    }
  }
}

// Lines of alternating characters whose every call of chars fills its working memory with
// its first position, lingers, and finds it unchanged: a call that shares it with another
// at the same time, or is handed none, is counted.
class WorkingLines final : public CaseLines {
 public:
  WorkingLines(int32_t length, size_t working_words)
      : CaseLines(length), working_words_(working_words) {}

  void make_base(RandomSource&, int32_t, int32_t, LineMemory, size_t, Workers&) override {}
  void make_difference(uint32_t, uint32_t, LineMemory, size_t, Workers&) override {}
  void flip(Line, RandomSource&, uint32_t, Workers&, flips::FlipProgress*) override {}

  void chars(Line line, size_t first, size_t count, char* out, uint64_t* working) const override {
    if (working == nullptr) {
      ++trampled;
      return;
    }
    std::fill(working, working + working_words_, first);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (std::any_of(working, working + working_words_,
                    [&](uint64_t word) { return word != first; })) {
      ++trampled;
    }
    for (size_t k = 0; k < count; ++k) out[k] = char_at(line, first + k);
  }
  size_t working_words() const override { return working_words_; }

  static char char_at(Line line, size_t position) {
    return static_cast<char>('0' + (position + (line == Line::base ? 1 : 0)) % 2);
  }
  std::string bytes() const {
    std::string text;
    for (const Line line : {Line::difference, Line::base}) {
      for (size_t k = 0; k < static_cast<size_t>(length()); ++k) {
        text += char_at(line, k);
      }
      text += "\r\n";
    }
    return text;
  }

  mutable std::atomic<int> trampled{0};

 private:
  size_t working_words_;
};

TEST(WriteLines, EveryCallOfCharsWorksInMemoryOfItsOwn) {
  for (const unsigned wanted : {1u, 4u}) {
    Workers workers(wanted);
    // Shared among the workers, and alone where the shared blocks cannot be had.
    for (const size_t shared_bytes : {size_t{16384}, size_t{1} << 62}) {
      WorkingLines lines(100000, 1000);
      testing::FakeChannel channel;
      StandardOutput out(channel, TerminalFlush::line_end, 1 << 16);
      write_lines(lines, out,
                  {wanted > 1 ? WriterWay::shared : WriterWay::alone, 4096, shared_bytes}, workers,
                  [] {});
      out.flush();
      EXPECT_TRUE(channel.bytes == lines.bytes()) << wanted << " " << shared_bytes;
      EXPECT_EQ(lines.trampled, 0) << wanted << " " << shared_bytes;
    }
  }
}

// An output that tells the two ways apart: alone, blocks are filled in its buffer; shared,
// they are handed over whole.
struct WayOutput {
  void prepare() {}
  char* reserve(size_t count) {
    ++reserved;
    buffer.resize(count);
    return buffer.data();
  }
  void commit(size_t count) { bytes.append(buffer.data(), count); }
  void write(std::string_view more) {
    ++written;
    bytes += more;
  }
  void end_line() { bytes += "\r\n"; }
  bool failed() const { return false; }
  size_t capacity() const { return 1 << 16; }

  std::string buffer;
  std::string bytes;
  int reserved = 0;
  int written = 0;
};

TEST(WriteLines, EachWayIsTheOneAsked) {
  for (const WriterWay way : {WriterWay::alone, WriterWay::shared}) {
    for (const unsigned wanted : {1u, 4u}) {
      Workers workers(wanted);
      WorkingLines lines(100000, 16);
      WayOutput out;
      write_lines(lines, out, {way, 4096, 16384}, workers, [] {});
      EXPECT_TRUE(out.bytes == lines.bytes()) << wanted;
      EXPECT_EQ(out.written > 0, way == WriterWay::shared) << wanted;
      EXPECT_EQ(out.reserved > 0, way == WriterWay::alone) << wanted;
    }
  }
}

TEST(WriteLines, WorkingMemoryThatCannotBeHadFailsBeforeTheFirstByte) {
  // As one thread fails, so do several: the shared way's memory cannot be had either.
  for (const unsigned wanted : {1u, 4u}) {
    Workers workers(wanted);
    WorkingLines lines(100000, size_t{1} << 58);
    testing::FakeChannel channel;
    StandardOutput out(channel, TerminalFlush::line_end, 1 << 16);
    EXPECT_THROW(
        write_lines(lines, out,
                    {wanted > 1 ? WriterWay::shared : WriterWay::alone, 4096, size_t{2} << 20},
                    workers, [] {}),
        std::bad_alloc)
        << wanted;
    out.flush();
    EXPECT_EQ(channel.bytes, "") << wanted;
  }
}

}  // namespace
}  // namespace rotxor
