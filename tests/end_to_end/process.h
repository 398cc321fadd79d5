// Runs a built program as a real process with its standard output set up as a test needs,
// and collects what it wrote and how it ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rotxor::testing {

enum class StdoutSetup {
  pipe,       // read back through a pipe
  closed,     // descriptor 1 closed
  dev_full,   // /dev/full: every write fails with ENOSPC
  no_reader,  // a pipe whose read end is closed
  file,       // a regular file, read back afterwards
  terminal,   // a pseudo-terminal in raw mode
};

struct ProcessOptions {
  StdoutSetup stdout_setup = StdoutSetup::pipe;
  std::optional<uint64_t> file_size_limit;      // RLIMIT_FSIZE
  std::optional<uint64_t> address_space_limit;  // RLIMIT_AS
  std::optional<uint64_t> stack_limit;          // RLIMIT_STACK
  // false: the stack is placed as without randomization, so that the room it leaves is the
  // same in every run; where the system refuses that, the program is not started and the
  // exit status is 125.
  bool stack_at_random = true;
  std::vector<std::pair<std::string, std::string>> environment;  // set for the program
  bool inherit_environment = true;  // false: the program has `environment` alone
  bool through_runner = true;       // false for a tool of this machine, such as addr2line
  // Standard output through a pipe, kept only as its size and digest: for cases too long to
  // hold.
  bool digest_only = false;
};

struct ProcessResult {
  std::string out;
  std::string err;
  int exit_status = -1;  // -1 when the process did not exit normally
  int signal = 0;        // the signal that ended it, if one did
  // With digest_only: the bytes of standard output and their digest.
  uint64_t out_size = 0;
  uint64_t out_digest = 0;
};

// Runs the program, through the runner named by ROTXOR_RUNNER when that is set (wine for a
// Windows build).
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const ProcessOptions& options = {});

// The runner in use, or empty when programs run directly.
std::string runner();

// Whether programs run under an emulator: the checks that need this system itself (its
// signals and address-space limits) are left out then.
bool emulated();

// Whether the emulator runs Linux programs of another processor (ROTXOR_RUNNER_LINUX set,
// for qemu's user mode): links, terminals and the executable's image are then as here.
bool emulates_linux();

// The file-size limits to try for an output of `size` bytes: every count from 0 to two past
// the size, or, where each run starts an emulator, a sample of them with the edges.
std::vector<uint64_t> file_size_limits(size_t size);

// The value of an environment variable, or `fallback` when it is not set.
std::string setting(const char* name, const std::string& fallback);

// The report with its location (eight hexadecimal digits) replaced by "XXXXXXXX"; a report
// whose location is not of that form is left as it is, so that a comparison fails.
std::string mask_location(const std::string& report);

}  // namespace rotxor::testing
