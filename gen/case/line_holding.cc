#include "gen/case/line_holding.h"

#include <algorithm>

#include "gen/case/kept_lines.h"
#include "gen/case/streamed_lines.h"
#include "gen/memory/line_memory.h"

namespace rotxor {

// Long lines with few flips, by a kernel that draws fast enough. A streamed line's flips are
// kept in the memory the line would take, laid on the large pages as the line's would be,
// which holds so many of them.
bool streams_lines(const RunValues& values, const CaseOptions& options) {
  const RunTuning& tuning = options.tuning;
  if (!options.kernel->streams || values.length <= tuning.longest_kept_line) return false;
  const auto held = static_cast<int64_t>(streamed_flip_capacity(values.length, tuning.large_page));
  const int64_t most = std::min<int64_t>(values.length / tuning.positions_per_streamed_flip, held);
  return values.diff_flips <= most && values.base_flips <= most;
}

std::unique_ptr<CaseLines> make_lines(const LinesPlan& plan, int32_t length, const Kernel& kernel) {
  if (const auto* kept = std::get_if<KeptLinesPlan>(&plan)) {
    return std::make_unique<KeptLines>(length, kernel, *kept);
  }
  return std::make_unique<StreamedLines>(length, kernel);
}

}  // namespace rotxor
