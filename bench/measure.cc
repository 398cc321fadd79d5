// Runs commands several times each, in turns, with standard output sent to a file, and
// prints for each command, a line each, the median wall time and the largest peak resident
// memory the system saw. Taking turns lets a floor and the program it is set against meet
// the same spells of a noisy machine.
//   measure RUNS OUTPUT_PATH COMMAND [ARGS...] [-- OUTPUT_PATH COMMAND [ARGS...]]...
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Command {
  const char* output;
  std::vector<char*> argv;  // ends with a null pointer
  std::vector<double> seconds;
  long peak_kib = 0;
};

// One run: the previous run's output is emptied before the clock starts, so that freeing
// a large file is not counted against the command.
bool run_once(Command& command) {
  const int empty = open(command.output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (empty < 0) return false;
  close(empty);
  const auto begin = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(command.output, O_WRONLY | O_TRUNC);
    const int null_err = open("/dev/null", O_WRONLY);
    if (fd < 0 || null_err < 0) _exit(126);
    dup2(fd, STDOUT_FILENO);
    dup2(null_err, STDERR_FILENO);
    execv(command.argv[0], command.argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  command.seconds.push_back(std::chrono::duration<double>(end - begin).count());
  command.peak_kib = std::max(command.peak_kib, usage.ru_maxrss);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: measure RUNS OUTPUT_PATH COMMAND [ARGS...] [-- OUTPUT_PATH COMMAND "
                 "[ARGS...]]...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<Command> commands;
  for (int at = 2; at < argc;) {
    Command command{argv[at++], {}, {}};
    while (at < argc && std::strcmp(argv[at], "--") != 0) command.argv.push_back(argv[at++]);
    ++at;  // past the "--"
    if (command.argv.empty()) {
      std::fprintf(stderr, "measure: no command for %s\n", command.output);
      return 2;
    }
    command.argv.push_back(nullptr);
    commands.push_back(std::move(command));
  }
  for (int run = 0; run < runs; ++run) {
    for (Command& command : commands) {
      if (!run_once(command)) {
        std::fprintf(stderr, "measure: %s failed\n", command.argv[0]);
        return 1;
      }
    }
  }
  for (Command& command : commands) {
    std::sort(command.seconds.begin(), command.seconds.end());
    std::printf("%.6f %ld\n", command.seconds[command.seconds.size() / 2], command.peak_kib);
  }
  return 0;
}
