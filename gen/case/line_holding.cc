#include "gen/case/line_holding.h"

#include <algorithm>

#include "gen/case/kept_lines.h"
#include "gen/case/streamed_lines.h"

namespace rotxor {

bool should_stream(const RunValues& values, const CaseOptions& options) {
  if (values.length <= 0 || values.length <= options.longest_kept_line) return false;
  const int64_t most =
      std::min<int64_t>(values.length / options.tuning.positions_per_streamed_flip,
                        static_cast<int64_t>(StreamedLines::flip_capacity(values.length)));
  return values.diff_flips <= most && values.base_flips <= most;
}

std::unique_ptr<CaseLines> make_lines(const LinesPlan& plan, int32_t length, const Kernel& kernel) {
  if (const auto* kept = std::get_if<KeptLinesPlan>(&plan)) {
    return std::make_unique<KeptLines>(length, kernel, *kept);
  }
  return std::make_unique<StreamedLines>(length, kernel);
}

}  // namespace rotxor
