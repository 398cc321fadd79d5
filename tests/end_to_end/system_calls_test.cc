// The programs watched and disturbed at their system calls. Writes of standard output that
// fail, come back short or are interrupted, at every write of cases whose lines end near
// the output buffer's size: a failed write leaves a prefix of the case and nothing of it
// after; short and interrupted writes lose nothing. Threads: short cases start none, and
// threads that cannot be started mean fewer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/end_to_end/process.h"
#include "tests/end_to_end/programs.h"

namespace rotxor::testing {
namespace {

const std::string gen = gen_program();
const std::string fixed = fixed_program();
const std::string strace = "/usr/bin/strace";

// Lines of the buffer's size and one character either side of it, and of twice that.
const std::vector<std::vector<std::string>> gen_cases = {
    {"10", "1", "2", "0", "0", "0", "0", "12345"}, {"262143", "1", "2", "0", "0", "5", "5", "1"},
    {"262144", "1", "3", "7", "0", "5", "5", "2"}, {"262145", "2", "3", "0", "0", "0", "9", "3"},
    {"524288", "1", "2", "0", "1", "3", "0", "4"},
};

// Where the writes are the program's own: a sanitizer's run-time makes writes of its own,
// and its leak checker cannot work under a tracer.
bool can_trace() {
#ifdef ROTXOR_SANITIZED
  return false;
#endif
  if (emulated()) return false;
  // A missing tool is a failure, not a skip: the test would pass without being run.
  if (access(strace.c_str(), X_OK) != 0) {
    ADD_FAILURE() << "needs strace (apt-get install strace)";
    return false;
  }
  // A container may not let a process be traced.
  static const bool traces = run_process(strace, {"-o", "/dev/null", "/bin/true"}).exit_status == 0;
  return traces;
}

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// The program run under strace, with `fault` made at the system calls it selects
// ("write:error=EAGAIN:when=3").
ProcessResult with_fault(const std::string& program, const std::vector<std::string>& args,
                         const std::string& fault, const ProcessOptions& options = {}) {
  return run_process(
      strace, joined({"-qq", "-o", "/dev/null", "-e", "inject=" + fault, program}, args), options);
}

bool is_prefix(const std::string& part, const std::string& whole) {
  return whole.compare(0, part.size(), part) == 0 && part.size() <= whole.size();
}

TEST(WriteFaults, GeneratorFailingAtAnyWriteLeavesAPrefix) {
  if (!can_trace()) GTEST_SKIP() << "needs strace, Linux itself and no sanitizer";
  for (const auto& args : gen_cases) {
    const std::string whole = run_process(gen, args).out;
    // The writes are counted from 1, those of the report on standard error among them: the
    // run succeeds once the failing write comes after the last of the case.
    for (int write = 1;; ++write) {
      const ProcessResult result =
          with_fault(gen, args, "write:error=EAGAIN:when=" + std::to_string(write));
      ASSERT_TRUE(is_prefix(result.out, whole)) << args[0] << " write " << write;
      if (result.exit_status == 0) {
        EXPECT_EQ(result.out, whole) << args[0];
        break;
      }
      EXPECT_EQ(result.exit_status, 1);
      EXPECT_NE(result.err.find("EInOutError"), std::string::npos) << result.err;
      EXPECT_NE(result.err.find("I/O error 11."), std::string::npos) << result.err;
      ASSERT_LT(write, 20) << "more writes than the case needs";
    }
  }
}

TEST(WriteFaults, FixedCaseFailingAtAnyWriteEndsWithTheRunErrorReport) {
  if (!can_trace()) GTEST_SKIP() << "needs strace, Linux itself and no sanitizer";
  // To a terminal every piece of the case is a write of its own; to a pipe there is one.
  for (const StdoutSetup setup : {StdoutSetup::pipe, StdoutSetup::terminal}) {
    ProcessOptions options;
    options.stdout_setup = setup;
    const std::string whole = run_process(fixed, {}, options).out;
    for (int write = 1;; ++write) {
      const ProcessResult result =
          with_fault(fixed, {}, "write:error=EAGAIN:when=" + std::to_string(write), options);
      if (result.exit_status == 0) {
        EXPECT_EQ(result.out, whole);
        break;
      }
      EXPECT_EQ(result.exit_status, 11);
      ASSERT_GE(result.out.size(), 32u) << write;
      const std::string before = result.out.substr(0, result.out.size() - 32);
      EXPECT_TRUE(is_prefix(before, whole)) << write;
      EXPECT_EQ(result.out.substr(before.size(), 21), "Runtime error  11 at ") << write;
      EXPECT_EQ(result.out.substr(result.out.size() - 3), std::string("\0\r\n", 3)) << write;
      ASSERT_LT(write, 300) << "more writes than the case needs";
    }
  }
}

// Which of the program's close calls, counted from 1, closes standard output; 0 for none.
int stdout_close(const std::string& program, const std::vector<std::string>& args) {
  const std::string log = ::testing::TempDir() + "/rotxor-closes";
  run_process(strace, joined({"-qq", "-o", log, "-e", "trace=close", program}, args));
  std::ifstream calls(log);
  std::string line;
  int count = 0;
  while (std::getline(calls, line)) {
    if (line.starts_with("close(")) ++count;
    if (line.starts_with("close(1)")) break;
  }
  std::remove(log.c_str());
  return line.starts_with("close(1)") ? count : 0;
}

TEST(WriteFaults, AFailedCloseOfStandardOutputIsAFailedWrite) {
  if (!can_trace()) GTEST_SKIP() << "needs strace, Linux itself and no sanitizer";
  // As some network file systems refuse what they were given only when it is closed.
  const std::vector<std::string> args = {"10", "1", "2", "0", "0", "0", "0", "12345"};
  const int gen_close = stdout_close(gen, args);
  ASSERT_GT(gen_close, 0);
  const ProcessResult result =
      with_fault(gen, args, "close:error=EIO:when=" + std::to_string(gen_close));
  EXPECT_EQ(result.out, run_process(gen, args).out);
  EXPECT_NE(result.err.find("EInOutError"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("I/O error 5."), std::string::npos) << result.err;
  EXPECT_EQ(result.exit_status, 1);

  const int fixed_close = stdout_close(fixed, {});
  ASSERT_GT(fixed_close, 0);
  const ProcessResult fixed_result =
      with_fault(fixed, {}, "close:error=EIO:when=" + std::to_string(fixed_close));
  EXPECT_TRUE(fixed_result.out.starts_with(run_process(fixed, {}).out));
  EXPECT_EQ(fixed_result.exit_status, 5);
}

TEST(WriteFaults, InterruptedWritesLoseNothing) {
  if (!can_trace()) GTEST_SKIP() << "needs strace, Linux itself and no sanitizer";
  // Every other write is interrupted before it begins.
  for (const auto& args : gen_cases) {
    const ProcessResult result = with_fault(gen, args, "write:error=EINTR:when=1+2");
    EXPECT_EQ(result.out, run_process(gen, args).out) << args[0];
    EXPECT_EQ(result.exit_status, 0) << args[0] << result.err;
  }
  for (const StdoutSetup setup : {StdoutSetup::pipe, StdoutSetup::terminal}) {
    ProcessOptions options;
    options.stdout_setup = setup;
    const ProcessResult result = with_fault(fixed, {}, "write:error=EINTR:when=1+2", options);
    EXPECT_EQ(result.out, run_process(fixed, {}, options).out);
    EXPECT_EQ(result.exit_status, 0);
  }
}

TEST(WriteFaults, ShortWritesLoseNothing) {
  if (emulated()) GTEST_SKIP() << "the library is preloaded into Linux programs";
  ProcessOptions options;
  options.environment = {{"LD_PRELOAD", ROTXOR_SHORT_WRITES_LIBRARY},
                         {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
  for (const std::string most : {"1", "7", "65537"}) {
    options.environment.emplace_back("ROTXOR_SHORT_WRITES", most);
    for (const auto& args : gen_cases) {
      if (most == "1" && args[0] != "10") continue;  // a system call per byte: short cases only
      const ProcessResult result = run_process(ROTXOR_GEN_DYNAMIC_PATH, args, options);
      EXPECT_EQ(result.out, run_process(gen, args).out) << args[0] << " " << most;
      EXPECT_EQ(result.exit_status, 0) << result.err;
    }
    const ProcessResult result = run_process(ROTXOR_FIXED_DYNAMIC_PATH, {}, options);
    EXPECT_EQ(result.out, run_process(fixed, {}).out) << most;
    EXPECT_EQ(result.exit_status, 0);
    options.environment.pop_back();
  }
}

TEST(Threads, ThoseThatCannotBeStartedMeanFewer) {
  if (!can_trace()) GTEST_SKIP() << "needs strace, Linux itself and no sanitizer";
  const std::vector<std::string> args = {"20000001", "1", "2", "0", "0", "3001", "2003", "5"};
  const std::string whole = run_process(gen, args).out;
  ProcessOptions options;
  options.environment = {{"ROTXOR_THREADS", "4"}};
  // No thread at all, and all but the first two.
  for (const std::string when : {"1+", "3+"}) {
    const ProcessResult result = run_process(
        strace,
        {"-f", "-qq", "-o", "/dev/null", "-e", "inject=clone,clone3:error=EAGAIN:when=" + when, gen,
         args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]},
        options);
    EXPECT_TRUE(result.out == whole) << when;
    EXPECT_EQ(result.exit_status, 0) << when << result.err;
  }
}

TEST(Threads, ShortCasesStartNone) {
  if (!can_trace()) GTEST_SKIP() << "needs strace, Linux itself and no sanitizer";
  ProcessOptions options;
  options.environment = {{"ROTXOR_THREADS", "8"}};
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"8", "1", "2", "3", "5", "1", "1", "0"},
        {"1000000", "1", "2", "0", "0", "3000000", "3000000", "1"},
        {"10000000", "1", "2", "0", "0", "1000", "1000", "1"}}) {
    const std::string log = ::testing::TempDir() + "/rotxor-clones";
    const ProcessResult result = run_process(
        strace, joined({"-f", "-qq", "-o", log, "-e", "trace=clone,clone3", gen}, args), options);
    std::ifstream calls(log);
    const std::string traced((std::istreambuf_iterator<char>(calls)), {});
    std::remove(log.c_str());
    EXPECT_EQ(result.exit_status, 0) << args[0];
    EXPECT_EQ(traced.find("clone"), std::string::npos) << args[0] << "\n" << traced;
  }
}

// The difference line's memory refused where the plan asks for it (the second allocation
// of a MiB or more, after the base line's): the run is one thread's, which asks again once
// the base line is drawn, and writes the case without starting a thread.
TEST(Threads, NoneStartWhereALineHadNoMemory) {
  if (!can_trace()) GTEST_SKIP() << "needs strace, Linux itself and no sanitizer";
  const std::vector<std::string> args = {"33554432", "1", "2", "0", "0", "1000", "1000", "3"};
  ProcessOptions options;
  options.digest_only = true;
  const uint64_t whole = run_process(gen, args, options).out_digest;
  options.environment = {{"ROTXOR_THREADS", "4"},
                         {"ROTXOR_FAILING_ALLOCATION", "2"},
                         {"ROTXOR_FAILING_LEAST_BYTES", std::to_string(1 << 20)}};
  const std::string log = ::testing::TempDir() + "/rotxor-refused-clones";
  const ProcessResult result =
      run_process(strace,
                  joined({"-f", "-qq", "-o", log, "-e", "trace=clone,clone3", "-E",
                          std::string("LD_PRELOAD=") + ROTXOR_FAILING_ALLOCATION_LIBRARY,
                          ROTXOR_GEN_DYNAMIC_PATH},
                         args),
                  options);
  std::ifstream calls(log);
  const std::string traced((std::istreambuf_iterator<char>(calls)), {});
  std::remove(log.c_str());
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out_digest, whole);
  EXPECT_EQ(traced.find("clone"), std::string::npos) << traced;
}

}  // namespace
}  // namespace rotxor::testing
