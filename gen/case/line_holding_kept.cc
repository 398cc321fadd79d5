// The lines of a program built for kept lines alone: every line is kept, whatever the
// kernel's threshold for streaming.
#include "gen/case/kept_lines.h"
#include "gen/case/line_holding.h"

namespace rotxor {

bool should_stream(const RunValues& /*values*/, const CaseOptions& /*options*/) { return false; }

// Never planned streamed here; the flips of a plan that were would be toggled as drawn.
std::unique_ptr<CaseLines> make_lines(const LinesPlan& plan, int32_t length, const Kernel& kernel) {
  const auto* kept = std::get_if<KeptLinesPlan>(&plan);
  return std::make_unique<KeptLines>(length, kernel, kept != nullptr ? *kept : KeptLinesPlan{});
}

}  // namespace rotxor
