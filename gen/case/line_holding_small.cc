// The lines of a program built for kept lines alone: none is streamed, so that every plan is
// of kept lines.
#include "gen/case/kept_lines.h"
#include "gen/case/line_holding.h"

namespace rotxor {

bool streams_lines(const RunValues& /*values*/, const CaseOptions& /*options*/) { return false; }

std::unique_ptr<CaseLines> make_lines(const LinesPlan& plan, int32_t length, const Kernel& kernel) {
  return std::make_unique<KeptLines>(length, kernel, std::get<KeptLinesPlan>(plan));
}

}  // namespace rotxor
