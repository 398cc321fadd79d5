// How a case's lines are held, as its plan says: kept as packed bits, or streamed, and when
// they are streamed (line_holding.cc); a program built for kept lines alone takes
// line_holding_small.cc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "gen/case/case_lines.h"
#include "gen/case/run_plan.h"
#include "rotxor/run_values.h"

namespace rotxor {

// Whether the lines of `values` are streamed rather than kept under `options`, as their
// tuning says (RunTuning::longest_kept_line): the plan asks.
bool streams_lines(const RunValues& values, const CaseOptions& options);

// The holder of a case's lines of `length` positions as `plan` says, which asks for no memory.
std::unique_ptr<CaseLines> make_lines(const LinesPlan& plan, int32_t length, const Kernel& kernel);

}  // namespace rotxor
