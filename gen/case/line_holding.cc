#include "gen/case/line_holding.h"

#include "gen/case/kept_lines.h"
#include "gen/case/streamed_lines.h"

namespace rotxor {

std::unique_ptr<CaseLines> make_lines(const LinesPlan& plan, int32_t length, const Kernel& kernel) {
  if (const auto* kept = std::get_if<KeptLinesPlan>(&plan)) {
    return std::make_unique<KeptLines>(length, kernel, *kept);
  }
  return std::make_unique<StreamedLines>(length, kernel);
}

}  // namespace rotxor
