// How a case's lines are held: kept as packed bits, or streamed where that pays
// (line_holding.cc); a program built for kept lines alone takes line_holding_kept.cc.
#pragma once

#include <memory>

#include "gen/case/case_construction.h"
#include "gen/case/case_lines.h"
#include "rotxor/rotxor.h"

namespace rotxor {

// Whether the case of `values` is streamed under `options` rather than kept.
bool should_stream(const RunValues& values, const CaseOptions& options);

// The holder of the case's lines, which has asked for no memory yet.
std::unique_ptr<CaseLines> make_lines(const RunValues& values, const CaseOptions& options);

}  // namespace rotxor
