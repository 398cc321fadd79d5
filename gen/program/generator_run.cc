#include "gen/program/generator_run.h"

#include <algorithm>
#include <new>

#include "gen/case/case_writing.h"
#include "gen/errors/raise_error.h"
#include "gen/program/arguments.h"
#include "gen/program/failure_report.h"

namespace rotxor {

namespace {

int report_failure(const Exception& error, StandardOutput& out, std::string_view module) {
  // Bytes still waiting go out before the report; if they are refused, that failure is
  // the one reported.
  try {
    out.flush();
    check_output(out);
  } catch (const EInOutError& flush_error) {
    write_failure_report(flush_error, module);
    return 1;
  } catch (const std::bad_alloc&) {
    // The flush's own report could not be made: keep the first one.
  }
  write_failure_report(error, module);
  return 1;
}

}  // namespace

void run_generator(std::span<const std::string> arguments, StandardOutput& out,
                   const CaseOptions& options, unsigned threads) {
  const RunValues values = read_run_values(arguments);
  // Planned for this output, whose buffer holds each block the writer fills.
  CaseOptions for_output = options;
  for_output.tuning.output_capacity = out.capacity();
  PlannedCase planned = plan_case(values, for_output, threads);
  // No thread starts before the plan's memory is had.
  Workers workers(planned.plan.worker_count);
  RandomSource source;
  source.seed(values.seed);
  build_and_write(values, source, options, planned, workers, out);
  // The last block is checked like every other, and so is the close: a full disk at the
  // end is a failure.
  out.close();
  check_output(out);
}

int run_with_report(const platform::CommandLine& command_line, std::string_view module,
                    Channel& channel, unsigned threads) {
  StandardOutput out(channel, TerminalFlush::line_end);
  try {
    run_generator(platform::arguments(command_line), out, default_case_options(), threads);
    return 0;
  } catch (const Exception& error) {
    return report_failure(error, out, module);
  } catch (const std::bad_alloc&) {
    return report_failure(EOutOfMemory(out_of_memory_message, calling_address()), out, module);
  }
}

}  // namespace rotxor
