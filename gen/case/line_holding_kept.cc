// The lines of a program built for kept lines alone: every line is kept, whatever the
// kernel's threshold for streaming.
#include "gen/case/kept_lines.h"
#include "gen/case/line_holding.h"

namespace rotxor {

bool should_stream(const RunValues& /*values*/, const CaseOptions& /*options*/) { return false; }

std::unique_ptr<CaseLines> make_lines(const RunValues& values, const CaseOptions& options) {
  return std::make_unique<KeptLines>(values.length, *options.kernel);
}

}  // namespace rotxor
