// How a case's lines are held, as its plan says: kept as packed bits, or streamed
// (line_holding.cc); a program built for kept lines alone takes line_holding_small.cc.
#pragma once

#include <memory>

#include "gen/case/case_lines.h"
#include "gen/case/run_plan.h"

namespace rotxor {

// The holder of a case's lines of `length` positions as `plan` says, which asks for no memory.
std::unique_ptr<CaseLines> make_lines(const LinesPlan& plan, int32_t length, const Kernel& kernel);

}  // namespace rotxor
