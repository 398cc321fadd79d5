// Whole runs without a process: the bytes that kept and streamed cases write, and what a
// refused write leaves on the stream.
#include "gen/program/generator_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <variant>
#include <vector>

#include "gen/case/run_plan.h"
#include "rotxor/errors.h"
#include "tests/support/case_result.h"
#include "tests/support/fake_channel.h"

namespace rotxor {
namespace {

using platform::StreamKind;
using testing::FakeChannel;

// A small buffer, so that lines of a few hundred characters fill it several times.
constexpr size_t capacity = 200;

std::vector<std::string> words_of(const RunValues& v) {
  return {std::to_string(v.length),     std::to_string(v.ones_below), std::to_string(v.draw_range),
          std::to_string(v.start_a),    std::to_string(v.start_b),    std::to_string(v.diff_flips),
          std::to_string(v.base_flips), std::to_string(v.seed)};
}

std::string case_bytes(const RunValues& values) {
  const testing::CaseResult expected = testing::reference_case(values);
  return expected.difference + "\r\n" + expected.base + "\r\n";
}

const RunValues cases[] = {
    {191, 1, 2, 0, 0, 3, 2, 1}, {192, 1, 3, 5, 0, 3, 2, 2},    {193, 2, 3, 0, 193, 3, 3, 3},
    {384, 1, 2, 0, 0, 4, 4, 4}, {1000, 1, 2, 999, 3, 9, 9, 5}, {1, 1, 2, 0, 0, 1, 1, 6},
    {0, 1, 2, 0, 0, 0, 0, 7},
};

TEST(RunGenerator, KeptAndStreamedCasesWriteTheReferenceBytes) {
  const CaseOptions options[] = {
      CaseOptions::for_kernel(portable_kernel()),
      default_case_options(),
      testing::streaming_options(portable_kernel()),
      testing::streaming_options(selected_kernel()),
  };
  for (const RunValues& values : cases) {
    for (const CaseOptions& option : options) {
      FakeChannel channel(StreamKind::other);
      StandardOutput out(channel, TerminalFlush::line_end, capacity);
      run_generator(words_of(values), out, option);
      EXPECT_EQ(channel.bytes, case_bytes(values))
          << values << " " << option.kernel->name << " " << option.tuning.longest_kept_line;
    }
  }
}

TEST(RunGenerator, ARefusedWriteLeavesAPrefixOfTheCase) {
  for (const RunValues& values : cases) {
    const std::string whole = case_bytes(values);
    for (const CaseOptions& option :
         {default_case_options(), testing::streaming_options(selected_kernel())}) {
      for (size_t refused = 0;; ++refused) {
        FakeChannel channel(StreamKind::other, SIZE_MAX, EAGAIN);
        channel.refuse_only_write = refused;
        StandardOutput out(channel, TerminalFlush::line_end, capacity);
        try {
          run_generator(words_of(values), out, option);
          EXPECT_EQ(channel.bytes, whole) << values;
          break;  // no write was left to refuse
        } catch (const EInOutError& error) {
          EXPECT_EQ(error.error_code(), EAGAIN);
        }
        out.flush();  // as the failure report does before it is written
        EXPECT_EQ(channel.writes.size(), refused + 1) << values << " " << refused;
        EXPECT_EQ(channel.bytes, whole.substr(0, channel.bytes.size())) << values << " " << refused;
      }
    }
  }
}

TEST(RunGenerator, ARefusedCloseIsAFailedWriteAfterTheWholeCase) {
  const RunValues values = cases[4];
  FakeChannel channel(StreamKind::other);
  channel.close_error = EIO;
  StandardOutput out(channel, TerminalFlush::line_end, capacity);
  try {
    run_generator(words_of(values), out);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.error_code(), EIO);
  }
  EXPECT_EQ(channel.bytes, case_bytes(values));
  EXPECT_EQ(channel.closes, 1);
}

TEST(RunGenerator, ThreadsWriteTheSameBytes) {
  // Lines long enough to be made and written by several workers, with flips enough to be
  // shared too, kept; and lines of that length streamed, each worker drawing its blocks.
  const RunValues values{(1 << 24) + 65, 1, 3, 0, 0, 1100001, 1100003, 5};
  const testing::CaseResult reference = testing::reference_case(values);
  const std::string expected = reference.difference + "\r\n" + reference.base + "\r\n";
  // Under the tuning as measured too, whose flips of such lines all workers make whatever
  // this host's caches: the lines go out beside their flips.
  const CaseOptions measured = CaseOptions::for_kernel(selected_kernel());
  // And with each line's flips in buckets by spans, each span written once its flips are in
  // while the next spans are flipped.
  CaseOptions spans = measured;
  spans.tuning.flips.shared_slices_up_to = 0;
  spans.tuning.flips.spans_from = 0;
  spans.tuning.flips.more_spans_workers = 1;
  const RunPlan by_spans = plan_run(values, spans, 4);
  const auto* base_buckets =
      std::get_if<flips::Buckets>(&std::get<KeptLinesPlan>(by_spans.lines).base_flips);
  ASSERT_TRUE(base_buckets != nullptr && base_buckets->spans > 1 && by_spans.writer.beside_flips);
  for (const CaseOptions& options : {default_case_options(), measured, spans}) {
    for (const unsigned threads : {1u, 4u}) {
      FakeChannel channel(StreamKind::other);
      StandardOutput out(channel, TerminalFlush::line_end);
      run_generator(words_of(values), out, options, threads);
      EXPECT_TRUE(channel.bytes == expected) << threads << " " << options.tuning.flips.spans_from;
    }
  }
  const RunValues few_flips{RunTuning{}.shared_line + 64 * 1000 + 7, 1, 3, 0, 7, 2001, 3001, 6};
  // Without flips, kept lines' difference line is made by each writing worker as it goes.
  RunValues no_flips = few_flips;
  no_flips.diff_flips = no_flips.base_flips = 0;
  const auto written = [&](const RunValues& case_values, const CaseOptions& options,
                           unsigned threads) {
    FakeChannel channel(StreamKind::other);
    StandardOutput out(channel, TerminalFlush::line_end);
    run_generator(words_of(case_values), out, options, threads);
    return channel.bytes;
  };
  for (const RunValues& case_values : {few_flips, no_flips}) {
    const testing::CaseResult few = testing::reference_case(case_values);
    const std::string kept = few.difference + "\r\n" + few.base + "\r\n";
    for (const unsigned threads : {1u, 4u}) {
      EXPECT_TRUE(written(case_values, default_case_options(), threads) == kept)
          << case_values << " kept by " << threads;
      EXPECT_TRUE(written(case_values, testing::streaming_options(selected_kernel()), threads) ==
                  kept)
          << case_values << " streamed by " << threads;
    }
  }

  // A write refused while the next block is being made, or beside the flips: a prefix, and
  // nothing after it; a full disk inside either line, the bytes up to it.
  for (const CaseOptions& options : {default_case_options(), measured, spans}) {
    for (const size_t refused : {0u, 1u, 5u, 17u}) {
      FakeChannel channel(StreamKind::other, SIZE_MAX, EAGAIN);
      channel.refuse_only_write = refused;
      StandardOutput out(channel, TerminalFlush::line_end);
      EXPECT_THROW(run_generator(words_of(values), out, options, 4), EInOutError) << refused;
      EXPECT_EQ(channel.writes.size(), refused + 1) << refused;
      EXPECT_TRUE(expected.starts_with(channel.bytes)) << refused;
    }
    for (const size_t accepted : {expected.size() / 4, expected.size() * 3 / 4}) {
      FakeChannel channel(StreamKind::other, accepted);
      StandardOutput out(channel, TerminalFlush::line_end);
      EXPECT_THROW(run_generator(words_of(values), out, options, 4), EInOutError) << accepted;
      EXPECT_TRUE(channel.bytes == expected.substr(0, accepted)) << accepted;
      size_t handed = 0;
      for (const std::string& write : channel.writes) handed += write.size();
      EXPECT_LE(handed - channel.writes.back().size(), accepted) << accepted;
    }
  }
}

}  // namespace
}  // namespace rotxor
