#include "gen/case/line_holding.h"

#include <algorithm>

#include "gen/case/kept_lines.h"
#include "gen/case/streamed_lines.h"

namespace rotxor {

bool should_stream(const RunValues& values, const CaseOptions& options) {
  if (values.length <= 0 || values.length <= options.longest_kept_line) return false;
  const std::int64_t most = std::min<std::int64_t>(
      values.length / options.positions_per_streamed_flip,
      static_cast<std::int64_t>(StreamedLines::flip_capacity(values.length)));
  return values.diff_flips <= most && values.base_flips <= most;
}

std::unique_ptr<CaseLines> make_lines(const RunValues& values, const CaseOptions& options) {
  if (should_stream(values, options)) {
    return std::make_unique<StreamedLines>(values.length, *options.kernel);
  }
  return std::make_unique<KeptLines>(values.length, *options.kernel);
}

}  // namespace rotxor
