#include "gen/case/run_plan.h"

#include <algorithm>

#include "gen/case/line_holding.h"
#include "gen/kernels/bit_words.h"

namespace rotxor {

namespace {

std::optional<flips::FlipPlan> flips_of(std::int32_t count, std::int32_t length, unsigned workers,
                                        const flips::FlipTuning& tuning) {
  if (count <= 0 || length <= 0) return std::nullopt;
  return flips::plan_flips(static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(count),
                           workers, tuning);
}

}  // namespace

CaseOptions default_case_options() { return CaseOptions::for_kernel(selected_kernel()); }

RunPlan plan_run(const RunValues& values, const CaseOptions& options, unsigned workers) {
  const RunTuning& tuning = options.tuning;
  RunPlan plan;
  plan.holding = should_stream(values, options) ? Holding::streamed : Holding::kept;
  const bool several = values.length >= tuning.shared_line && workers > 1;
  plan.workers = several ? workers : 1;
  plan.piece_words = several ? tuning.piece_words
                             : bit_words::words_for(static_cast<std::uint32_t>(
                                   std::max(values.length, std::int32_t{0})));
  if (plan.holding == Holding::kept) {
    plan.difference_flips = flips_of(values.diff_flips, values.length, plan.workers, tuning.flips);
    plan.base_flips = flips_of(values.base_flips, values.length, plan.workers, tuning.flips);
  }
  plan.writer = several ? WriterWay::shared : WriterWay::alone;
  return plan;
}

}  // namespace rotxor
