// The writer's two ways, taken on purpose: shared among workers with blocks of any size,
// and alone where the shared blocks cannot be had; each writes the case's bytes.
#include "gen/case/write_lines.h"

#include <gtest/gtest.h>

#include <string>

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
    for (const std::size_t shared_bytes : {std::size_t{4096}, std::size_t{3 * 4096 + 5},
                                           std::size_t{1} << 20, std::size_t{1} << 62}) {
      RandomSource source;
      source.seed(values.seed);
      const auto lines = build_case(values, source, options);
      testing::FakeChannel channel;
      StandardOutput out(channel, TerminalFlush::line_end, 4096);
      int checks = 0;
      write_lines(
          *lines, out, workers, [&] { ++checks; }, shared_bytes);
      out.flush();
      EXPECT_TRUE(channel.bytes == bytes) << shared_bytes << " " << options.longest_kept_line;
      EXPECT_EQ(checks, 2);
    }
  }
}

}  // namespace
}  // namespace rotxor
