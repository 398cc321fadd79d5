/*
 * Runs the built program that writes one fixed case and compares its output and exit status with
 * the expected ones. The kind of standard output and the limits on file size and address space are
 * set in ProcessOptions, which run_process applies to one run before returning what came of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/end_to_end/process.h"
#include "tests/end_to_end/programs.h"
#include "tests/support/known_cases.h"

namespace rotxor::testing {
namespace {

const std::string fixed = fixed_program();
const std::string& expected_case = fixed_case_bytes;

TEST(FixedEndToEnd, WritesTheCaseWhateverTheArguments) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"1", "2", "3"}, {"", "--help"}}) {
    const ProcessResult result = run_process(fixed, args);
    EXPECT_EQ(result.out, expected_case);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_status, 0);
  }
}

TEST(FixedEndToEnd, TerminalGetsTheCase) {
  if (emulated() && !emulates_linux()) {
    GTEST_SKIP() << "the emulated console adds its own escape sequences";
  }
  ProcessOptions options;
  options.stdout_setup = StdoutSetup::terminal;
  const ProcessResult result = run_process(fixed, {}, options);
  EXPECT_EQ(result.out, expected_case);
  EXPECT_EQ(result.exit_status, 0);
}

// The exit status alone tells of the failure, as standard error stays empty. 28 and 32 are Linux's
// numbers for a full disk and a broken pipe, which a setting can replace for another platform.
TEST(FixedEndToEnd, FailedWriteGivesItsNumberAsStatus) {
  const struct {
    StdoutSetup setup;
    int status;
  } faults[] = {
      {StdoutSetup::dev_full, std::stoi(setting("ROTXOR_DISK_FULL_STATUS", "28"))},
      {StdoutSetup::closed, 105},
      {StdoutSetup::no_reader, std::stoi(setting("ROTXOR_BROKEN_PIPE_STATUS", "32"))},
  };
  for (const auto& fault : faults) {
    ProcessOptions options;
    options.stdout_setup = fault.setup;
    const ProcessResult result = run_process(fixed, {}, options);
    EXPECT_EQ(result.exit_status, fault.status);
    // With no reader, a write could end the program by SIGPIPE; it has to exit with a status
    // instead.
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.err, "");
  }
}

TEST(FixedEndToEnd, FileSizeLimitKeepsAPrefix) {
  const int too_large = std::stoi(setting("ROTXOR_FILE_TOO_LARGE_STATUS", "27"));
  for (const uint64_t limit : file_size_limits(expected_case.size())) {
    ProcessOptions options;
    options.stdout_setup = StdoutSetup::file;
    options.file_size_limit = limit;
    const ProcessResult result = run_process(fixed, {}, options);
    const bool fits = limit >= expected_case.size();
    // substr stops at the end of the text, so a limit past the case's size expects the whole case,
    // and a smaller one exactly its first `limit` bytes.
    EXPECT_EQ(result.out, expected_case.substr(0, limit)) << limit;
    EXPECT_EQ(result.exit_status, fits ? 0 : too_large) << limit;
    EXPECT_EQ(result.signal, 0) << limit;
  }
}

TEST(FixedEndToEnd, AsksForNoMemoryOnceItRuns) {
#ifdef ROTXOR_SANITIZED
  GTEST_SKIP() << "sanitizers reserve the address space themselves";
#endif
  if (emulated()) GTEST_SKIP() << "an emulator needs more address space than the limit";
  // From the least address space in which it writes its case on, it writes it in any.
  for (const std::string& program : {fixed, std::string(ROTXOR_FIXED_DYNAMIC_PATH)}) {
    bool reached = false;
    // From 1 MiB to just under 16 MiB in steps of 16 KiB: 960 runs for each program.
    for (uint64_t limit = 1 << 20; limit < (16 << 20); limit += 16 << 10) {
      ProcessOptions options;
      options.address_space_limit = limit;
      const ProcessResult result = run_process(program, {}, options);
      // Stays true after the first success, so failures below that limit are passed over and one
      // above it fails the test.
      reached |= result.exit_status == 0;
      if (!reached) continue;
      EXPECT_EQ(result.out, expected_case) << program << " " << limit;
      EXPECT_EQ(result.exit_status, 0) << program << " " << limit;
    }
    EXPECT_TRUE(reached) << program;
  }
}

}  // namespace
}  // namespace rotxor::testing
