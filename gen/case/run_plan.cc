#include "gen/case/run_plan.h"

#include <algorithm>
#include <variant>

#include "gen/bits/bit_words.h"
#include "gen/case/line_holding.h"

namespace rotxor {

namespace {

// The characters a call of a holder's chars gives at a time: kept lines from a block of bits
// that stays in the core's cache, streamed ones from the bits they draw at a time.
constexpr size_t kept_block = size_t{1} << 16;
constexpr size_t streamed_block = size_t{1} << 18;
// The blocks of the shared writer: small enough to be written from the cache, large enough
// for a few pieces for each of several workers.
constexpr size_t shared_block_bytes = size_t{2} << 20;

flips::FlipPlan flips_of(int32_t count, int32_t length, unsigned worker_count,
                         const CaseOptions& options) {
  if (count <= 0 || length <= 0) return flips::NoFlips{};
  return flips::plan_flips(static_cast<uint32_t>(length), static_cast<uint32_t>(count),
                           worker_count, options.tuning.flips, options.kernel->fast_draws);
}

// Whether a line's flips are work for more than one worker: slices of the line, or buckets.
bool shared(const flips::FlipPlan& plan) {
  return std::holds_alternative<flips::Slices>(plan) ||
         std::holds_alternative<flips::Buckets>(plan);
}

}  // namespace

RunPlan plan_run(const RunValues& values, const CaseOptions& options, unsigned worker_count) {
  const RunTuning& tuning = options.tuning;
  RunPlan plan;
  // Long lines are made and written by all workers; flips by as many as their plan shares
  // them among, whatever the length.
  const bool several = values.length >= tuning.shared_line && worker_count > 1;
  plan.piece_words =
      several ? tuning.piece_words
              : bit_words::words_for(static_cast<uint32_t>(std::max(values.length, int32_t{0})));
  bool flips_shared = false;
  size_t block = kept_block;
  if (streams_lines(values, options)) {
    plan.lines = StreamedLinesPlan{};
    block = streamed_block;
  } else {
    const KeptLinesPlan kept{flips_of(values.diff_flips, values.length, worker_count, options),
                             flips_of(values.base_flips, values.length, worker_count, options),
                             values.diff_flips <= 0 && values.base_flips <= 0};
    flips_shared = shared(kept.difference_flips) || shared(kept.base_flips);
    plan.lines = kept;
  }
  plan.worker_count = several || (flips_shared && worker_count > 1) ? worker_count : 1;
  // Blocks begin at word boundaries, and the output's buffer (of a word's characters at
  // least) holds one. Where a line's flips are work for all, the lines go out beside them,
  // as their spans become final: a long line's, whose flips raise nothing.
  plan.writer = {.way = several ? WriterWay::shared : WriterWay::alone,
                 .block = std::max<size_t>(64, std::min(block, tuning.output_capacity) / 64 * 64),
                 .shared_bytes = shared_block_bytes,
                 .beside_flips = several && flips_shared};
  return plan;
}

}  // namespace rotxor
