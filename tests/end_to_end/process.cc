#include "tests/end_to_end/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace rotxor::testing {

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

void set_limit(int resource, uint64_t value) {
  const rlimit limit{value, value};
  // Runs in the forked child, where an exception would unwind into a second copy of the test; exit
  // status 126 tells the parent instead.
  if (setrlimit(resource, &limit) != 0) _exit(126);
}

std::string temp_file_path() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir != nullptr ? dir : "/tmp") + "/rotxor-test-XXXXXX";
  // mkstemp writes the chosen name over the X's in place and creates the file, so the path stays
  // reserved after the descriptor is closed.
  const int fd = mkstemp(path.data());
  if (fd < 0) fail("mkstemp");
  close(fd);
  return path;
}

// A digest of a stream, eight bytes at a time whatever pieces it comes in: enough to tell
// two outputs apart without holding them.
class Digest {
 public:
  void add(std::string_view bytes) {
    size_ += bytes.size();
    size_t at = 0;
    // The word begun by the piece before is ended first.
    while (pending_size_ != 0 && at < bytes.size()) take(bytes[at++]);
    // Whole words skip the pending buffer, which is empty whenever this loop runs. Pieces of 5 and
    // then 14 bytes: 3 bytes end the pending word, 8 are mixed here, and 3 wait for the next
    // piece.
    for (; at + sizeof pending_ <= bytes.size(); at += sizeof pending_) mix(bytes.data() + at);
    while (at < bytes.size()) take(bytes[at++]);
  }
  // Of all bytes so far, the last word filled with zeros; the size tells the zeros apart.
  uint64_t value() const {
    uint64_t value = value_;
    if (pending_size_ != 0) {
      char last[sizeof pending_] = {};
      std::memcpy(last, pending_, pending_size_);
      value = mixed(value, last);
    }
    // "a" and "a" followed by a zero byte fill up to the same last word; their sizes, 1 and 2,
    // keep the values apart.
    return value ^ size_;
  }
  uint64_t size() const { return size_; }

 private:
  static uint64_t mixed(uint64_t value, const char* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return (value ^ word) * 0x100000001B3;
  }
  void mix(const char* bytes) { value_ = mixed(value_, bytes); }
  void take(char byte) {
    pending_[pending_size_++] = byte;
    if (pending_size_ == sizeof pending_) {
      mix(pending_);
      pending_size_ = 0;
    }
  }

  char pending_[8] = {};
  size_t pending_size_ = 0;
  uint64_t value_ = 0xCBF29CE484222325;
  uint64_t size_ = 0;
};

using Sink = std::function<void(std::string_view)>;

// Reads all given descriptors until each reaches its end (or EIO, as a terminal's master
// does once the other side is gone), and returns the program's wait status. Helpers that an
// emulator starts may keep the pipes open after the program is gone: once it has exited,
// a quiet second ends the reading.
int drain(pid_t pid, std::vector<std::pair<int, Sink>> sources) {
  int status = 0;
  bool exited = false;
  while (!sources.empty()) {
    std::vector<pollfd> fds;
    for (const auto& source : sources) fds.push_back({source.first, POLLIN, 0});
    const int ready = poll(fds.data(), fds.size(), exited ? 1000 : 100);
    if (ready < 0) {
      if (errno == EINTR) continue;
      fail("poll");
    }
    if (ready == 0) {
      if (exited) break;
      // Asked only after a quiet turn. WNOHANG gives 0 while the program still runs, and once it
      // gives the pid the child is reaped, so the loop at the end must not wait for it again.
      exited = waitpid(pid, &status, WNOHANG) == pid;
      continue;
    }
    // Backwards, because erasing source i shifts those after it: the ones still to be visited keep
    // the same index in fds and sources.
    for (size_t i = fds.size(); i-- > 0;) {
      if (fds[i].revents == 0) continue;
      static std::array<char, 1 << 20> buffer;
      const ssize_t got = read(fds[i].fd, buffer.data(), buffer.size());
      if (got > 0) {
        sources[i].second({buffer.data(), static_cast<size_t>(got)});
      } else if (got == 0 || errno != EINTR) {
        // End of file and read errors other than EINTR end a source alike; after EINTR it stays
        // and is polled again.
        close(fds[i].fd);
        sources.erase(sources.begin() + static_cast<ptrdiff_t>(i));
      }
    }
  }
  for (const auto& source : sources) close(source.first);
  // Reached with exited still false when the streams ended before a quiet turn noticed the exit;
  // this wait blocks.
  while (!exited) {
    if (waitpid(pid, &status, 0) == pid) {
      exited = true;
    } else if (errno != EINTR) {
      fail("waitpid");
    }
  }
  return status;
}

}  // namespace

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const ProcessOptions& options) {
  int err_pipe[2];
  if (pipe(err_pipe) != 0) fail("pipe");
  int out_read = -1;
  int out_write = -1;
  std::string file_path;
  switch (options.stdout_setup) {
    case StdoutSetup::pipe:
    case StdoutSetup::no_reader: {
      int out_pipe[2];
      if (pipe(out_pipe) != 0) fail("pipe");
      out_read = out_pipe[0];
      out_write = out_pipe[1];
      // Long cases go through in fewer turns.
      fcntl(out_read, F_SETPIPE_SZ, 1 << 20);
      if (options.stdout_setup == StdoutSetup::no_reader) {
        // Closed before the fork, so the child has no copy of the read end either and its writes
        // find no reader.
        close(out_read);
        out_read = -1;
      }
      break;
    }
    case StdoutSetup::terminal: {
      int slave = -1;
      if (openpty(&out_read, &slave, nullptr, nullptr, nullptr) != 0) fail("openpty");
      termios mode{};
      tcgetattr(slave, &mode);
      // Without raw mode the terminal would rewrite line ends on their way out, and the bytes read
      // back would differ from those written.
      cfmakeraw(&mode);
      tcsetattr(slave, TCSANOW, &mode);
      out_write = slave;
      break;
    }
    case StdoutSetup::file:
      file_path = temp_file_path();
      out_write = open(file_path.c_str(), O_WRONLY | O_TRUNC);
      if (out_write < 0) fail("open");
      break;
    case StdoutSetup::dev_full:
      out_write = open("/dev/full", O_WRONLY);
      if (out_write < 0) fail("open /dev/full");
      break;
    case StdoutSetup::closed:
      break;
  }

  const std::string through = options.through_runner ? runner() : std::string();
  const std::string& executable = through.empty() ? program : through;
  // Holds pointers into through, program and args, which all outlive the execv. With a runner the
  // list is runner, program, arguments, null; without one it starts at the program.
  std::vector<char*> argv;
  if (!through.empty()) argv.push_back(const_cast<char*>(through.c_str()));
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) fail("fork");
  if (pid == 0) {
    // The program must keep itself alive on a failed write. An emulator that runs it is not
    // under test, and real Windows sends no such signals.
    std::signal(SIGPIPE, SIG_DFL);
    // An ignored signal stays ignored across execv, so the default is set outright rather than
    // left to what the test process had. Ignored, SIGXFSZ lets a write past the file-size limit
    // fail with EFBIG instead of ending the emulator.
    std::signal(SIGXFSZ, through.empty() ? SIG_DFL : SIG_IGN);
    // Standard input first, while descriptor 1 is still taken, so that it cannot land there.
    const int null_in = open("/dev/null", O_RDONLY);
    dup2(null_in, STDIN_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    if (out_write >= 0) {
      dup2(out_write, STDOUT_FILENO);
    } else {
      close(STDOUT_FILENO);
    }
    // Only after the dup2 calls: this closes the originals of the channels and whatever else below
    // 1024 came from the test process, so that no spare copy holds a pipe open.
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) close(fd);
    if (options.file_size_limit) set_limit(RLIMIT_FSIZE, *options.file_size_limit);
    if (options.address_space_limit) set_limit(RLIMIT_AS, *options.address_space_limit);
    if (options.stack_limit) set_limit(RLIMIT_STACK, *options.stack_limit);
    if (!options.stack_at_random && personality(ADDR_NO_RANDOMIZE) == -1) _exit(125);
    // Cleared before the loop, so that the variables given in the options survive; they replace
    // inherited ones of the same name.
    if (!options.inherit_environment) clearenv();
    for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
    execv(executable.c_str(), argv.data());
    // Reached only when execv fails. The path is not looked up in PATH, so a bare runner name ends
    // here too.
    _exit(127);
  }

  // While the parent held a write end, reading would never meet the end of the stream, and drain
  // could stop only by its quiet second.
  close(err_pipe[1]);
  if (out_write >= 0) close(out_write);
  ProcessResult result;
  Digest digest;
  std::vector<std::pair<int, Sink>> sources;
  sources.emplace_back(err_pipe[0], [&](std::string_view bytes) { result.err += bytes; });
  if (out_read >= 0) {
    sources.emplace_back(out_read, [&](std::string_view bytes) {
      digest.add(bytes);
      if (!options.digest_only) result.out += bytes;
    });
  }
  const int status = drain(pid, std::move(sources));
  // Counts only what came back through out_read: for a file, a closed output or /dev/full the size
  // stays 0, even where out is filled below.
  result.out_size = digest.size();
  result.out_digest = digest.value();
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);

  if (!file_path.empty()) {
    std::ifstream file(file_path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    result.out = contents.str();
    unlink(file_path.c_str());
  }
  return result;
}

std::string setting(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  // A variable set to the empty string counts as not set, so an empty ROTXOR_RUNNER means running
  // directly.
  return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

std::string runner() { return setting("ROTXOR_RUNNER", ""); }

bool emulated() { return !runner().empty(); }

bool emulates_linux() { return emulated() && !setting("ROTXOR_RUNNER_LINUX", "").empty(); }

std::vector<uint64_t> file_size_limits(size_t size) {
  const uint64_t step = emulated() ? 23 : 1;
  std::vector<uint64_t> limits;
  for (uint64_t limit = 0; limit <= size + 2; limit += limit + 3 >= size ? 1 : step) {
    limits.push_back(limit);
  }
  return limits;
}

// The location of the report, wherever it begins in the text.
std::string mask_location(const std::string& report) {
  static const std::regex location(R"((Exception \S+ in module .* at )[0-9A-F]{8}(\.\r\n))");
  return std::regex_replace(report, location, "$1XXXXXXXX$2",
                            std::regex_constants::format_first_only);
}

}  // namespace rotxor::testing
