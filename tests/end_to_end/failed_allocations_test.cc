// The programs with each of their allocations failed in turn, by a library preloaded into
// their dynamically linked copies: every run ends
// with the case, or with the report of memory that cannot be had and nothing written, on
// one thread and on several; never by an abort.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/end_to_end/process.h"

namespace rotxor::testing {
namespace {

// Why allocations cannot be failed by a preloaded library, or nullptr where they can.
const char* why_allocations_cannot_be_failed() {
#ifdef ROTXOR_SANITIZED
  return "a sanitizer's allocator takes the place of the preloaded one";
#else
  return emulated() ? "the library is preloaded into programs of this machine" : nullptr;
#endif
}

struct SweptRun {
  std::string program;
  std::vector<std::string> args;
  const char* threads;
  bool long_output = false;  // counted, not kept
};

// The run with its allocation numbered `failing` refused (0 for none), its count of
// allocations written to `count_file` where that is not empty.
ProcessResult run_failing(const SweptRun& run, unsigned long failing,
                          const std::string& count_file = "") {
  ProcessOptions options;
  options.digest_only = run.long_output;
  options.environment = {{"LD_PRELOAD", ROTXOR_FAILING_ALLOCATION_LIBRARY},
                         {"ROTXOR_FAILING_ALLOCATION", std::to_string(failing)},
                         {"ROTXOR_THREADS", run.threads}};
  if (!count_file.empty()) options.environment.emplace_back("ROTXOR_ALLOCATION_COUNT", count_file);
  return run_process(run.program, run.args, options);
}

// Fails each allocation of the run in turn, one run each, and returns how many runs ended
// with the report.
int expect_each_failure_ends_well(const SweptRun& run) {
  // Of this process alone: the tests of this file run side by side.
  const std::string count_file =
      ::testing::TempDir() + "/rotxor-allocations-" + std::to_string(getpid());
  std::remove(count_file.c_str());
  const ProcessResult whole = run_failing(run, 0, count_file);
  unsigned long count = 0;
  std::ifstream(count_file) >> count;
  std::remove(count_file.c_str());
  EXPECT_EQ(whole.exit_status, 0) << whole.err;
  EXPECT_GT(count, 0u) << "the library counted nothing";
  const std::string name = run.program.substr(run.program.rfind('/') + 1);
  const std::string out_of_memory =
      "Exception EOutOfMemory in module " + name + " at XXXXXXXX.\r\nOut of memory.\r\n\r\n";
  std::string shown = name;
  for (const std::string& arg : run.args) shown += " " + arg;
  shown += ", " + std::string(run.threads) + " threads, allocation ";
  int reports = 0;
  for (unsigned long k = 1; k <= count; ++k) {
    const ProcessResult result = run_failing(run, k);
    EXPECT_EQ(result.signal, 0) << shown << k;
    if (result.exit_status == 0) {
      EXPECT_EQ(result.out_size, whole.out_size) << shown << k;
      EXPECT_TRUE(result.out == whole.out) << shown << k;
      EXPECT_EQ(result.err, "") << shown << k;
    } else {
      ++reports;
      EXPECT_EQ(result.exit_status, 1) << shown << k << "\n" << result.err;
      EXPECT_EQ(mask_location(result.err), out_of_memory) << shown << k;
      EXPECT_EQ(result.out_size, 0u) << shown << k;
    }
  }
  return reports;
}

// Few allocations each, so that every one of them is failed: those of the short case on
// one thread and on several, where threads start for none of its steps.
TEST(FailedAllocations, EveryOneOfAShortCase) {
  if (const char* why = why_allocations_cannot_be_failed()) GTEST_SKIP() << why;
  for (const char* threads : {"1", "4"}) {
    const SweptRun run{ROTXOR_GEN_DYNAMIC_PATH, {"8", "1", "2", "3", "5", "1", "1", "0"}, threads};
    EXPECT_GT(expect_each_failure_ends_well(run), 0) << threads;
  }
}

TEST(FailedAllocations, EveryOneOfTheFixedCase) {
  if (const char* why = why_allocations_cannot_be_failed()) GTEST_SKIP() << why;
  // It asks for no memory of its own: whatever fails, it writes its case.
  EXPECT_EQ(expect_each_failure_ends_well({ROTXOR_FIXED_DYNAMIC_PATH, {}, "1"}), 0);
}

TEST(FailedAllocations, EveryOneOfALongCase) {
  if (const char* why = why_allocations_cannot_be_failed()) GTEST_SKIP() << why;
  const std::vector<SweptRun> runs = {
      // Kept lines that fill the output buffer many times.
      {ROTXOR_GEN_DYNAMIC_PATH, {"3000000", "1", "2", "0", "0", "5", "5", "1"}, "1"},
      // Lines this long with no flips are drawn again as they are written, where the kernel
      // can, alone and by workers: 512 MiB of output, counted.
      {ROTXOR_GEN_DYNAMIC_PATH, {"268435520", "1", "2", "0", "0", "0", "0", "1"}, "1", true},
      {ROTXOR_GEN_DYNAMIC_PATH, {"268435520", "1", "2", "0", "0", "0", "0", "1"}, "4", true},
      // Workers share every step of the case, its flips among them, and its output.
      {ROTXOR_GEN_DYNAMIC_PATH,
       {"20000001", "1", "2", "0", "0", "3000001", "2000003", "77"},
       "4",
       true},
  };
  for (const SweptRun& run : runs) {
    EXPECT_GT(expect_each_failure_ends_well(run), 0) << run.args[0] << " " << run.threads;
  }
}

}  // namespace
}  // namespace rotxor::testing
