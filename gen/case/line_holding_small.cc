// The lines of a program built for kept lines alone: its one kernel never streams, so that
// its plans are all of kept lines; one that were not would have its flips toggled as drawn.
#include "gen/case/kept_lines.h"
#include "gen/case/line_holding.h"

namespace rotxor {

std::unique_ptr<CaseLines> make_lines(const LinesPlan& plan, int32_t length, const Kernel& kernel) {
  const auto* kept = std::get_if<KeptLinesPlan>(&plan);
  return std::make_unique<KeptLines>(length, kernel, kept != nullptr ? *kept : KeptLinesPlan{});
}

}  // namespace rotxor
