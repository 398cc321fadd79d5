#include "gen/case/run_plan.h"

#include <algorithm>
#include <variant>

#include "gen/bits/bit_words.h"
#include "gen/memory/line_memory.h"

namespace rotxor {

namespace {

flips::FlipPlan flips_of(int32_t count, int32_t length, unsigned worker_count,
                         const flips::FlipTuning& tuning) {
  if (count <= 0 || length <= 0) return flips::NoFlips{};
  return flips::plan_flips(static_cast<uint32_t>(length), static_cast<uint32_t>(count),
                           worker_count, tuning);
}

// Whether a line's flips are work for more than one worker: slices of the line, or buckets.
bool shared(const flips::FlipPlan& plan) {
  return std::holds_alternative<flips::Slices>(plan) ||
         std::holds_alternative<flips::Buckets>(plan);
}

// Whether the lines are streamed rather than kept: long lines with few flips, by a kernel
// that draws fast enough. A streamed line's flips are kept in the memory the line would
// take, laid on the large pages as the line's would be, which holds so many of them.
bool streamed(const RunValues& values, const CaseOptions& options) {
  const RunTuning& tuning = options.tuning;
  if (!options.kernel->streams || values.length <= tuning.longest_kept_line) return false;
  const auto held = static_cast<int64_t>(streamed_flip_capacity(values.length, tuning.large_page));
  const int64_t most = std::min<int64_t>(values.length / tuning.positions_per_streamed_flip, held);
  return values.diff_flips <= most && values.base_flips <= most;
}

}  // namespace

size_t streamed_flip_capacity(int32_t length, size_t large_page) {
  return LineMemory::bytes_for(length, large_page) / sizeof(uint32_t);
}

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
  size_t block = tuning.kept_block;
  if (streamed(values, options)) {
    plan.lines = StreamedLinesPlan{};
    block = tuning.streamed_block;
  } else {
    const KeptLinesPlan kept{
        flips_of(values.diff_flips, values.length, worker_count, tuning.flips),
        flips_of(values.base_flips, values.length, worker_count, tuning.flips)};
    flips_shared = shared(kept.difference_flips) || shared(kept.base_flips);
    plan.lines = kept;
  }
  plan.worker_count = several || (flips_shared && worker_count > 1) ? worker_count : 1;
  // Blocks begin at word boundaries, and the output's buffer (of a word's characters at
  // least) holds one.
  plan.writer = {.way = several ? WriterWay::shared : WriterWay::alone,
                 .block = std::max<size_t>(64, std::min(block, tuning.output_capacity) / 64 * 64),
                 .shared_bytes = tuning.shared_block_bytes};
  return plan;
}

}  // namespace rotxor
