// One run of the generator: the arguments, the case, the two lines on standard output.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "gen/case/case_construction.h"
#include "platform/platform.h"
#include "platform/standard_output.h"

namespace rotxor {

// Converts the eight arguments, builds the case by up to `threads` threads and writes it;
// every failure is raised.
void run_generator(std::span<const std::string> arguments, StandardOutput& out,
                   const CaseOptions& options = default_case_options(), unsigned threads = 1);

// Runs the generator and turns a failure into the report on standard error. Returns the
// exit status: 0 after the case was written, 1 after a failure.
int run_with_report(const platform::CommandLine& command_line, std::string_view module,
                    Channel& channel, unsigned threads);

}  // namespace rotxor
