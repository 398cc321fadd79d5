#include <cstdlib>

#include "gen/program/failure_report.h"
#include "gen/program/generator_run.h"
#include "gen/workers.h"
#include "platform/platform.h"
#include "platform/standard_output.h"

int main(int argc, char** argv) {
  const rotxor::platform::CommandLine command_line{argc, argv};
  // Prepared before anything can fail, so that even the out-of-memory report needs no memory.
  static const rotxor::platform::ModuleName module = rotxor::platform::start_process(command_line);
  rotxor::report_lost_memory_at_terminate(module);
#if defined(ROTXOR_ONE_THREAD)
  // The setting is still checked; there is one worker whatever it says.
  const unsigned usable_cpus = 1;
#else
  rotxor::platform::prefer_small_threads();
  const unsigned usable_cpus = rotxor::platform::usable_cpu_count();
#endif
  const rotxor::ThreadSetting threads{std::getenv("ROTXOR_THREADS"), usable_cpus};
  rotxor::StdoutChannel channel;
  return rotxor::run_with_report(command_line, module.view(), channel, threads);
}
