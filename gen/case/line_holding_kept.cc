// The lines of a program built for kept lines alone: every line is kept, whatever the
// kernel's threshold for streaming.
#include "gen/case/kept_lines.h"
#include "gen/case/line_holding.h"

namespace rotxor {

bool should_stream(const RunValues& /*values*/, const CaseOptions& /*options*/) { return false; }

std::unique_ptr<CaseLines> make_lines(Holding /*holding*/, int32_t length, const Kernel& kernel) {
  return std::make_unique<KeptLines>(length, kernel);
}

}  // namespace rotxor
