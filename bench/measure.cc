// Runs a command several times with standard output sent to a file, and prints the median
// wall time and the largest peak resident memory the system saw.
//   measure RUNS OUTPUT_PATH COMMAND [ARGS...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: measure RUNS OUTPUT_PATH COMMAND [ARGS...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const char* output = argv[2];
  std::vector<double> seconds;
  long peak_kib = 0;
  for (int run = 0; run < runs; ++run) {
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      const int fd = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int null_err = open("/dev/null", O_WRONLY);
      if (fd < 0 || null_err < 0) _exit(126);
      dup2(fd, STDOUT_FILENO);
      dup2(null_err, STDERR_FILENO);
      execv(argv[3], argv + 3);
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "measure: %s failed\n", argv[3]);
      return 1;
    }
    seconds.push_back(std::chrono::duration<double>(end - begin).count());
    peak_kib = std::max(peak_kib, usage.ru_maxrss);
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("%.6f %ld\n", seconds[seconds.size() / 2], peak_kib);
  return 0;
}
