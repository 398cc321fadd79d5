// How a case's lines are held: kept as packed bits, or streamed where that pays
// (line_holding.cc); a program built for kept lines alone takes line_holding_kept.cc.
#pragma once

#include <memory>

#include "gen/case/case_lines.h"
#include "gen/case/run_plan.h"
#include "rotxor/run_values.h"

namespace rotxor {

// Whether the case of `values` is streamed under `options` rather than kept.
bool should_stream(const RunValues& values, const CaseOptions& options);

// The holder of a case's lines of `length` positions as `plan` says, which asks for no memory.
std::unique_ptr<CaseLines> make_lines(const LinesPlan& plan, int32_t length, const Kernel& kernel);

}  // namespace rotxor
