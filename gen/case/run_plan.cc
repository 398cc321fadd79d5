#include "gen/case/run_plan.h"

#include <algorithm>
#include <variant>

#include "gen/case/line_holding.h"
#include "gen/kernels/bit_words.h"

namespace rotxor {

namespace {

std::optional<flips::FlipPlan> flips_of(int32_t count, int32_t length, unsigned workers,
                                        const flips::FlipTuning& tuning) {
  if (count <= 0 || length <= 0) return std::nullopt;
  return flips::plan_flips(static_cast<uint32_t>(length), static_cast<uint32_t>(count), workers,
                           tuning);
}

// Whether a line's flips are work for more than one worker: slices of the line, or buckets.
bool shared(const std::optional<flips::FlipPlan>& plan, int32_t length) {
  if (!plan) return false;
  const auto* slices = std::get_if<flips::Slices>(&*plan);
  return slices == nullptr || slices->slice_length < static_cast<uint32_t>(length);
}

}  // namespace

CaseOptions default_case_options() { return CaseOptions::for_kernel(selected_kernel()); }

RunPlan plan_run(const RunValues& values, const CaseOptions& options, unsigned workers) {
  const RunTuning& tuning = options.tuning;
  RunPlan plan;
  plan.holding = should_stream(values, options) ? Holding::streamed : Holding::kept;
  // Long lines are made and written by all workers; flips by as many as their plan shares
  // them among, whatever the length.
  const bool several = values.length >= tuning.shared_line && workers > 1;
  plan.piece_words =
      several ? tuning.piece_words
              : bit_words::words_for(static_cast<uint32_t>(std::max(values.length, int32_t{0})));
  if (plan.holding == Holding::kept) {
    plan.difference_flips = flips_of(values.diff_flips, values.length, workers, tuning.flips);
    plan.base_flips = flips_of(values.base_flips, values.length, workers, tuning.flips);
  }
  const bool flips_shared =
      shared(plan.difference_flips, values.length) || shared(plan.base_flips, values.length);
  plan.workers = several || (flips_shared && workers > 1) ? workers : 1;
  plan.writer = several ? WriterWay::shared : WriterWay::alone;
  return plan;
}

}  // namespace rotxor
