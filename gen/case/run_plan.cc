#include "gen/case/run_plan.h"

#include <algorithm>
#include <variant>

#include "gen/case/line_holding.h"
#include "gen/kernels/bit_words.h"

namespace rotxor {

namespace {

flips::FlipPlan flips_of(int32_t count, int32_t length, unsigned workers,
                         const flips::FlipTuning& tuning) {
  if (count <= 0 || length <= 0) return flips::NoFlips{};
  return flips::plan_flips(static_cast<uint32_t>(length), static_cast<uint32_t>(count), workers,
                           tuning);
}

// Whether a line's flips are work for more than one worker: slices of the line, or buckets.
bool shared(const flips::FlipPlan& plan, int32_t length) {
  if (std::holds_alternative<flips::NoFlips>(plan)) return false;
  const auto* slices = std::get_if<flips::Slices>(&plan);
  return slices == nullptr || slices->slice_length < static_cast<uint32_t>(length);
}

}  // namespace

CaseOptions default_case_options() { return CaseOptions::for_kernel(selected_kernel()); }

RunPlan plan_run(const RunValues& values, const CaseOptions& options, unsigned workers) {
  const RunTuning& tuning = options.tuning;
  RunPlan plan;
  // Long lines are made and written by all workers; flips by as many as their plan shares
  // them among, whatever the length.
  const bool several = values.length >= tuning.shared_line && workers > 1;
  plan.piece_words =
      several ? tuning.piece_words
              : bit_words::words_for(static_cast<uint32_t>(std::max(values.length, int32_t{0})));
  bool flips_shared = false;
  if (should_stream(values, options)) {
    plan.lines = StreamedLinesPlan{};
  } else {
    const KeptLinesPlan kept{flips_of(values.diff_flips, values.length, workers, tuning.flips),
                             flips_of(values.base_flips, values.length, workers, tuning.flips)};
    flips_shared =
        shared(kept.difference_flips, values.length) || shared(kept.base_flips, values.length);
    plan.lines = kept;
  }
  plan.workers = several || (flips_shared && workers > 1) ? workers : 1;
  plan.writer = several ? WriterWay::shared : WriterWay::alone;
  return plan;
}

}  // namespace rotxor
