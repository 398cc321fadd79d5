// The built generator as its users run it: bytes on standard output and standard error, and
// the exit status, also when standard output fails for real.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/end_to_end/process.h"
#include "tests/end_to_end/programs.h"
#include "tests/support/known_cases.h"

namespace rotxor::testing {
namespace {

const std::string gen = gen_program();
const std::string module = setting("ROTXOR_GEN_MODULE", ROTXOR_GEN_MODULE);

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> result;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = std::min(line.find(' ', at), line.size());
    result.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return result;
}

std::string report(const std::string& class_name, const std::string& message) {
  return "Exception " + class_name + " in module " + module + " at XXXXXXXX.\r\n" + message +
         ".\r\n\r\n";
}

struct ExpectedRun {
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
};

void expect_run(const ExpectedRun& run, const ProcessOptions& options = {}) {
  const ProcessResult result = run_process(gen, run.args, options);
  std::string shown;
  for (const auto& arg : run.args) shown += "[" + arg + "]";
  EXPECT_EQ(result.out, run.out) << shown;
  EXPECT_EQ(mask_location(result.err), run.err) << shown;
  EXPECT_EQ(result.exit_status, run.status) << shown;
  EXPECT_EQ(result.signal, 0) << shown;
}

TEST(GenEndToEnd, KnownCases) {
  for (const KnownCase& c : known_cases) {
    const RunValues& v = c.values;
    std::vector<std::string> args;
    for (const int32_t value : {v.length, v.ones_below, v.draw_range, v.start_a, v.start_b,
                                v.diff_flips, v.base_flips, v.seed}) {
      args.push_back(std::to_string(value));
    }
    expect_run({args, std::string(c.difference) + "\r\n" + c.base + "\r\n", "", 0});
  }
}

TEST(GenEndToEnd, ArgumentWords) {
  const std::string first = "11110010\r\n11001011\r\n";
  const ExpectedRun runs[] = {
      {{"", "8", "", "1", "2", "3", "5", "1", "1", "0", ""}, first, "", 0},
      {words("8 1 2 3 5 1 1 0 ninth"), first, "", 0},
      {{"+8", " 1", "$2", "0x3", "X5", "1", "1", "-0"}, first, "", 0},
  };
  for (const ExpectedRun& run : runs) expect_run(run);
}

TEST(GenEndToEnd, Failures) {
  const ExpectedRun runs[] = {
      {words("5 1 2 3 x 1 1 0"), "", report("EConvertError", "'x' is not a valid integer value"),
       1},
      {words("5 y 2 3 x 1 1 0"), "", report("EConvertError", "'y' is not a valid integer value"),
       1},
      {words("5 1 2"), "", report("EConvertError", "'' is not a valid integer value"), 1},
      {{"5", "1", "2", "3", "4", "1", "1", "12 "},
       "",
       report("EConvertError", "'12 ' is not a valid integer value"),
       1},
      {words("0 1 2 0 0 1 0 0"), "", report("ERangeError", "Range check error"), 1},
      {words("0 1 2 0 0 0 3 0"), "", report("ERangeError", "Range check error"), 1},
      {words("5 1 2 -2147483648 1 0 0 0"), "", report("EIntOverflow", "Integer overflow"), 1},
      {words("-1 1 2 5 5 1 0 -1498392781"), "", report("EIntOverflow", "Integer overflow"), 1},
  };
  for (const ExpectedRun& run : runs) expect_run(run);
}

TEST(GenEndToEnd, LongReportIsCut) {
  const std::string text(2000, '9');
  const ProcessResult result = run_process(gen, {text, "1", "2", "3", "4", "5", "6", "7"});
  const std::string head = "Exception EConvertError in module " + module + " at XXXXXXXX.\r\n";
  const std::string message = "'" + text + "' is not a valid integer value";
  EXPECT_EQ(mask_location(result.err), head + message.substr(0, 1024 - head.size()) + "\r\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.exit_status, 1);
}

TEST(GenEndToEnd, ModuleIsTheExecutableNotTheLink) {
  if (emulated() && !emulates_linux()) GTEST_SKIP() << "a link names the emulated program";
  const std::string link = ::testing::TempDir() + "/another_name";
  std::remove(link.c_str());
  ASSERT_EQ(symlink(gen.c_str(), link.c_str()), 0);
  const ProcessResult result = run_process(link, words("x"));
  std::remove(link.c_str());
  EXPECT_EQ(mask_location(result.err), report("EConvertError", "'x' is not a valid integer value"));
}

TEST(GenEndToEnd, LocationNamesTheRaisingCode) {
  if (emulated() && !emulates_linux()) {
    GTEST_SKIP() << "addr2line reads addresses, not offsets, of Windows images";
  }
  const ProcessResult result = run_process(gen, words("5 1 2 3 x 1 1 0"));
  const size_t at = result.err.find(" at ");
  ASSERT_NE(at, std::string::npos);
  const std::string offset = result.err.substr(at + 4, 8);
  ProcessOptions direct;
  direct.through_runner = false;
  const std::string addr2line = "/usr/bin/addr2line";
  if (access(addr2line.c_str(), X_OK) != 0) FAIL() << "needs addr2line (apt-get install binutils)";
  const ProcessResult place = run_process(addr2line, {"-e", gen, "0x" + offset}, direct);
  if (place.out.starts_with("??")) GTEST_SKIP() << "built without line information";
  EXPECT_NE(place.out.find("arguments.cc"), std::string::npos) << place.out;
}

TEST(GenEndToEnd, TerminalGetsTheCase) {
  if (emulated() && !emulates_linux()) {
    GTEST_SKIP() << "the emulated console adds its own escape sequences";
  }
  ProcessOptions options;
  options.stdout_setup = StdoutSetup::terminal;
  expect_run({words("10 1 2 0 0 0 0 12345"), "1000101010\r\n1001111001\r\n", "", 0}, options);
}

struct Fault {
  StdoutSetup setup;
  std::string message;
};

TEST(GenEndToEnd, FailedWritesAreReported) {
  // The number of a broken pipe is the platform's: 32 here, another on Windows.
  const Fault faults[] = {
      {StdoutSetup::dev_full, "Disk full"},
      {StdoutSetup::closed, "I/O error 105"},
      {StdoutSetup::no_reader, setting("ROTXOR_BROKEN_PIPE_MESSAGE", "I/O error 32")},
  };
  // A case that stays in the buffer until the end, and one that fills it many times.
  for (const char* args : {"10 1 2 0 0 0 0 12345", "3000000 1 2 0 0 5 5 1", "0 1 2 0 0 0 0 0"}) {
    for (const Fault& fault : faults) {
      ProcessOptions options;
      options.stdout_setup = fault.setup;
      expect_run({words(args), "", report("EInOutError", fault.message), 1}, options);
    }
  }
}

TEST(GenEndToEnd, ConstructionFailureComesBeforeTheOutput) {
  ProcessOptions options;
  options.stdout_setup = StdoutSetup::closed;
  expect_run({words("0 1 2 0 0 1 0 0"), "", report("ERangeError", "Range check error"), 1},
             options);
}

TEST(GenEndToEnd, FileSizeLimitKeepsAPrefixAndFailsExactlyWhenTheCaseDoesNotFit) {
  const std::vector<std::string> args = words("300 1 3 7 0 4 4 99");
  const std::string whole = run_process(gen, args).out;
  ASSERT_EQ(whole.size(), 604u);
  // What the platform calls a file over its limit: a full disk here.
  const std::string too_large = setting("ROTXOR_FILE_TOO_LARGE_MESSAGE", "Disk full");
  for (const uint64_t limit : file_size_limits(whole.size())) {
    ProcessOptions options;
    options.stdout_setup = StdoutSetup::file;
    options.file_size_limit = limit;
    const bool fits = limit >= whole.size();
    expect_run(
        {args, whole.substr(0, limit), fits ? "" : report("EInOutError", too_large), fits ? 0 : 1},
        options);
  }
}

TEST(GenEndToEnd, FileSizeLimitInALargeCase) {
  // One written by one thread, and one whose lines go out while their flips are made:
  // limits in either line and at its end.
  const std::string too_large = setting("ROTXOR_FILE_TOO_LARGE_MESSAGE", "Disk full");
  for (const char* case_args : {"2000000 1 2 0 0 0 0 5", "20000001 1 2 0 0 3000001 2000003 77"}) {
    const std::vector<std::string> args = words(case_args);
    const std::string whole = run_process(gen, args).out;
    const uint64_t line = whole.size() / 2 - 2;
    for (const uint64_t limit :
         {uint64_t{1} << 20, line + 1, line + 2, 2 * line + 3, 2 * line + 4}) {
      ProcessOptions options;
      options.stdout_setup = StdoutSetup::file;
      options.file_size_limit = limit;
      const ProcessResult result = run_process(gen, args, options);
      const bool fits = limit >= whole.size();
      EXPECT_TRUE(result.out == whole.substr(0, limit)) << case_args << " " << limit;
      EXPECT_EQ(mask_location(result.err), fits ? "" : report("EInOutError", too_large))
          << case_args << " " << limit;
      EXPECT_EQ(result.exit_status, fits ? 0 : 1) << case_args << " " << limit;
    }
  }
}

// Why a limit on the address space tells nothing here, or nullptr where it does.
const char* why_address_space_cannot_be_limited() {
#ifdef ROTXOR_SANITIZED
  return "sanitizers reserve the address space themselves";
#else
  return emulated() ? "an emulator needs more address space than the limit" : nullptr;
#endif
}

TEST(GenEndToEnd, MemoryThatCannotBeHadIsReported) {
  if (const char* why = why_address_space_cannot_be_limited()) GTEST_SKIP() << why;
  // A line of the largest length takes 258 MiB, whether it is kept or only reserved: under
  // 160 MiB the base line fails, before the rotation's overflow; under 400 MiB the base
  // line is had, and the overflow comes before the difference line, which fails.
  struct Row {
    uint64_t limit_mib;
    const char* args;
    const char* failure;
    const char* message;
  };
  for (const Row& row : {
           Row{160, "2147483647 1 2 0 0 0 0 1", "EOutOfMemory", "Out of memory"},
           Row{160, "2147483647 1 2 -2147483648 0 0 0 1", "EOutOfMemory", "Out of memory"},
           Row{160, "2147483647 1 2 0 0 2147483647 0 1", "EOutOfMemory", "Out of memory"},
           Row{400, "2147483647 1 2 0 0 0 0 1", "EOutOfMemory", "Out of memory"},
           Row{400, "2147483647 1 2 -2147483648 0 0 0 1", "EIntOverflow", "Integer overflow"},
           Row{400, "2147483647 1 2 0 -2147483648 2147483647 0 1", "EIntOverflow",
               "Integer overflow"},
       }) {
    ProcessOptions options;
    options.address_space_limit = row.limit_mib << 20;
    expect_run({words(row.args), "", report(row.failure, row.message), 1}, options);
  }
}

TEST(GenEndToEnd, ArgumentsAndTheCaseComeBeforeTheOutputBuffer) {
  if (const char* why = why_address_space_cannot_be_limited()) GTEST_SKIP() << why;
  // The least address space in which the program can raise an error but cannot have its
  // output buffer, in steps of 16 KiB: a case that should be written fails there for want
  // of memory. (Below it, not even an error can be made, and every run ends that way.)
  const std::vector<std::string> valid = words("8 1 2 3 5 1 1 0");
  ProcessOptions options;
  const std::string out_of_memory = report("EOutOfMemory", "Out of memory");
  const std::string not_integer = report("EConvertError", "'x' is not a valid integer value");
  bool found = false;
  for (uint64_t limit = 512 << 10; limit <= (64 << 20) && !found; limit += 16 << 10) {
    options.address_space_limit = limit;
    const ProcessResult result = run_process(gen, valid, options);
    if (result.exit_status == 0) break;
    found = mask_location(result.err) == out_of_memory &&
            mask_location(run_process(gen, words("x"), options).err) == not_integer;
  }
  if (!found) GTEST_SKIP() << "no address-space limit lets the program start without its buffer";
  // There the arguments are converted and the case is built first, so their failures are
  // the ones reported.
  expect_run({words("0 1 2 0 0 1 0 0"), "", report("ERangeError", "Range check error"), 1},
             options);
}

TEST(GenEndToEnd, WhereNotEvenAnErrorCanBeMadeTheReportIsStillMade) {
  if (const char* why = why_address_space_cannot_be_limited()) GTEST_SKIP() << why;
  // From the least address space in which a program reaches its own code on, in steps of
  // 16 KiB: below, the system's loader or the C run-time fails before it does. Each run ends
  // with a report and status 1 (or the case and 0), never by a signal or an abort, also
  // where the C++ run-time could not make the exception itself.
  for (const std::string& program : {gen, std::string(ROTXOR_GEN_DYNAMIC_PATH)}) {
    const std::string name = program.substr(program.rfind('/') + 1);
    const auto named = [&](const std::string& text) {
      const std::string in = "in module " + module + " ";
      return text.substr(0, text.find(in)) + "in module " + name + " " +
             text.substr(text.find(in) + in.size());
    };
    const std::string out_of_memory = named(report("EOutOfMemory", "Out of memory"));
    const std::string not_integer =
        named(report("EConvertError", "'x' is not a valid integer value"));
    bool reached = false;
    int steady = 0;
    for (uint64_t limit = 1 << 20; limit < (32 << 20) && steady < 64; limit += 16 << 10) {
      ProcessOptions options;
      options.address_space_limit = limit;
      const ProcessResult result = run_process(program, words("x 1 2 3 5 1 1 0"), options);
      const std::string err = mask_location(result.err);
      // The loader's failures and the C run-time's before the program's code: status 127,
      // or a segmentation fault (as for a program that only prints a word).
      reached |= result.exit_status != 127 && result.signal != SIGSEGV;
      if (!reached) continue;
      steady = err == not_integer ? steady + 1 : 0;
      EXPECT_TRUE(err == out_of_memory || err == not_integer) << program << " " << limit << err;
      EXPECT_EQ(result.exit_status, 1) << program << " " << limit;
      EXPECT_EQ(result.signal, 0) << program << " " << limit;
    }
    EXPECT_TRUE(reached) << program;
  }
}

TEST(GenEndToEnd, ThreadsChangeNoByte) {
  // Long enough, with flips enough, for several workers to share each step of the case and
  // its output.
  const std::vector<std::string> args = words("20000001 1 2 0 0 3000001 2000003 77");
  ProcessOptions one;
  one.environment = {{"ROTXOR_THREADS", "1"}};
  const ProcessResult alone = run_process(gen, args, one);
  ASSERT_EQ(alone.exit_status, 0);
  ASSERT_EQ(alone.out.size(), 2u * 20000001 + 4);
  // 0, as unset, is every processor.
  for (const char* threads : {"2", "3", "40", "", "0"}) {
    ProcessOptions options;
    options.environment = {{"ROTXOR_THREADS", threads}};
    const ProcessResult result = run_process(gen, args, options);
    EXPECT_TRUE(result.out == alone.out) << threads;
    EXPECT_EQ(result.exit_status, 0) << threads;
  }
}

// Long cases under a limited stack, by one thread and by four: a streamed one (where the
// processor's kernel streams it) with flips, and a kept one whose flips are toggled as
// drawn. Standard output is kept as its digest.
const char* const long_cases[] = {"268435520 1 2 0 0 60001 50001 3",
                                  "20000001 1 2 0 0 3000001 2000003 77"};

ProcessResult run_with_stack(const std::vector<std::string>& args, std::optional<uint64_t> stack,
                             const char* threads, bool at_random = true) {
  ProcessOptions options;
  options.digest_only = true;
  options.stack_limit = stack;
  options.stack_at_random = at_random;
  // The environment lies on the stack too: the program has its thread count alone.
  options.inherit_environment = false;
  options.environment = {{"ROTXOR_THREADS", threads}};
  return run_process(gen, args, options);
}

TEST(GenEndToEnd, LongCasesNeedLittleMoreStackThanAShortOne) {
  if (emulated()) GTEST_SKIP() << "an emulator's stack is its own";
  // Where the stack is not placed at random, the least stack at which a short case is
  // written (in pages) is what the program's start needs, its arguments among it.
  const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  uint64_t least = 0;
  for (uint64_t pages = 1; pages <= 64 && least == 0; ++pages) {
    const ProcessResult result = run_with_stack(words("8 1 2 3 5 1 1 0"), pages * page, "1", false);
    if (result.exit_status == 125) GTEST_SKIP() << "the system places every stack at random";
    if (result.exit_status == 0) least = pages * page;
  }
  ASSERT_NE(least, 0u);
  // The blocks of a streamed line are had with the writer's memory, not on the stack: two
  // pages more hold the frames of the long cases' work and a batch of flip positions.
  for (const char* line : long_cases) {
    const std::vector<std::string> args = words(line);
    const ProcessResult unlimited = run_with_stack(args, std::nullopt, "1");
    ASSERT_EQ(unlimited.out_size, 2 * std::stoull(args[0]) + 4) << line;
    for (const char* threads : {"1", "4"}) {
      const ProcessResult result = run_with_stack(args, least + 2 * page, threads, false);
      EXPECT_EQ(result.signal, 0) << line << " " << threads << " under " << least + 2 * page;
      EXPECT_EQ(result.out_digest, unlimited.out_digest) << line << " " << threads;
      EXPECT_EQ(result.exit_status, 0) << line << " " << threads;
    }
  }
}

TEST(GenEndToEnd, UnderAStackOf32KiBOrMoreLongCasesAreWritten) {
  if (emulated()) GTEST_SKIP() << "an emulator's stack is its own";
  // As the system places it, at random: up to 8 KiB of the stack may go before the
  // program's first frame.
  for (const char* line : long_cases) {
    const std::vector<std::string> args = words(line);
    const ProcessResult unlimited = run_with_stack(args, std::nullopt, "1");
    ASSERT_EQ(unlimited.out_size, 2 * std::stoull(args[0]) + 4) << line;
    for (const uint64_t kib : {32, 40, 64, 128}) {
      for (const char* threads : {"1", "4"}) {
        const ProcessResult result = run_with_stack(args, kib << 10, threads);
        EXPECT_EQ(result.signal, 0) << line << " " << threads << " under " << kib << " KiB";
        EXPECT_EQ(result.out_digest, unlimited.out_digest) << line << " " << threads << " " << kib;
        EXPECT_EQ(result.exit_status, 0) << line << " " << threads << " " << kib;
        EXPECT_EQ(result.err, "") << line << " " << threads << " " << kib;
      }
    }
  }
}

TEST(GenEndToEnd, UnderEveryAddressSpaceLimitThreadsEndAsOneThreadDoes) {
  if (const char* why = why_address_space_cannot_be_limited()) GTEST_SKIP() << why;
  // Cases that threads make and write, the first in the fewest positions they share, the
  // second with flips that they share too. From a little below the least address space in
  // which one thread writes a case to well above it, where the threads' stacks and their
  // writing blocks fit or do not: any number of threads ends as one does, with the same
  // bytes, or the same report and nothing written.
  const auto run_with = [](const std::vector<std::string>& args, uint64_t limit,
                           const char* threads) {
    ProcessOptions options;
    options.address_space_limit = limit;
    options.environment = {{"ROTXOR_THREADS", threads}};
    ProcessResult result = run_process(gen, args, options);
    result.err = mask_location(result.err);
    return result;
  };
  const struct {
    const char* line;
    uint64_t step;
  } cases[] = {{"16777281 1 2 0 0 0 0 1", 96 << 10},
               {"20000001 1 2 0 0 3000001 2000003 77", 352 << 10}};
  for (const auto& [line, step] : cases) {
    const std::vector<std::string> args = words(line);
    uint64_t refused = 0;
    uint64_t enough = uint64_t{1} << 30;
    ASSERT_EQ(run_with(args, enough, "1").exit_status, 0);
    while (enough - refused > (16 << 10)) {
      const uint64_t middle = (refused + enough) / 2;
      (run_with(args, middle, "1").exit_status == 0 ? enough : refused) = middle;
    }
    for (uint64_t limit = enough - (256 << 10); limit < enough + (5 << 20); limit += step) {
      const ProcessResult alone = run_with(args, limit, "1");
      for (const char* threads : {"2", "8"}) {
        const ProcessResult result = run_with(args, limit, threads);
        EXPECT_TRUE(result.out == alone.out) << line << " " << limit << " " << threads << ": "
                                             << result.out.size() << " " << alone.out.size();
        EXPECT_EQ(result.err, alone.err) << line << " " << limit << " " << threads;
        EXPECT_EQ(result.exit_status, alone.exit_status) << line << " " << limit << " " << threads;
      }
    }
  }
}

TEST(GenEndToEnd, ThreadSettingThatIsNotAWholeNumberIsIgnored) {
  // The case of every processor, and one warning line that names the setting; the build in
  // less code reads no setting.
  const auto warning = [](const std::string& value) -> std::string {
    if (gen_is_small()) return "";
    return module + ": ROTXOR_THREADS '" + value +
           "' is not a whole number of 0 or more: it is ignored\r\n";
  };
  for (const char* threads : {"-1", "abc", "1.5", "99999999999"}) {
    ProcessOptions options;
    options.environment = {{"ROTXOR_THREADS", threads}};
    expect_run({words("8 1 2 3 5 1 1 0"), "11110010\r\n11001011\r\n", warning(threads), 0},
               options);
  }
  // Before the report of a failure.
  ProcessOptions options;
  options.environment = {{"ROTXOR_THREADS", "-1"}};
  expect_run({words("8 y"), "",
              warning("-1") + report("EConvertError", "'y' is not a valid integer value"), 1},
             options);
}

}  // namespace
}  // namespace rotxor::testing
