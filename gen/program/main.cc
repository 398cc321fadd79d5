#include "gen/program/failure_report.h"
#include "gen/program/generator_run.h"
#include "gen/program/process_threads.h"
#include "platform/platform.h"
#include "platform/standard_output.h"

int main(int argc, char** argv) {
  const rotxor::platform::CommandLine command_line{argc, argv};
  // Prepared before anything can fail, so that even the out-of-memory report needs no memory.
  static const rotxor::platform::ModuleName module = rotxor::platform::start_process(command_line);
  rotxor::report_lost_memory_at_terminate(module);
  const unsigned threads = rotxor::process_thread_count(module.view());
  rotxor::StdoutChannel channel;
  return rotxor::run_with_report(command_line, module.view(), channel, threads);
}
