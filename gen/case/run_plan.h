// The plan of a run: every choice of how its case is made and written, taken once from the
// run's values, the kernel, the workers the run may have and the tuning, before any thread
// starts, any memory is had or any byte is written; the construction and the writer then
// follow it. Only what the system gives as they run can still change a step's way, each
// with a fallback: the buckets' memory (else the flips are toggled as drawn), the shared
// writer's blocks (else one thread writes), the threads that start (else fewer work). No
// choice changes a byte, a failure or the order of the draws: only the speed, the threads
// and the memory a case takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

#include "gen/kernels/flip_plan.h"
#include "gen/kernels/flip_tuning.h"
#include "gen/kernels/kernel.h"
#include "rotxor/run_values.h"

namespace rotxor {

// The sizes that choose, all tuning, measured on the machine of bench/README.md. What
// depends on the host is said here once: the flips' sizes follow the processor's caches
// (flip_tuning.h); how many flips streamed lines hold, the size of its large pages, on
// which their memory is laid (StreamedLines::flip_capacity); the CPUs it may use come as
// the run's workers.
struct RunTuning {
  // Lines of this many positions and more are drawn, made and written by several workers,
  // the base and difference lines in pieces of piece_words words; shorter ones by the
  // calling thread alone, for whom starting threads would cost more than it saves. (Flips
  // are shared as their own tuning says, flip_tuning.h.)
  int32_t shared_line = int32_t{1} << 24;
  size_t piece_words = (size_t{1} << 22) / 64;
  // Lines longer than the kernel's longest_kept_line are streamed, drawn again where the
  // output needs them, when neither has more than one flip for every this many positions.
  int32_t positions_per_streamed_flip = 4096;
  flips::FlipTuning flips;
};

// What a run is planned with: the kernel, and the tuning, which a test may set as it likes.
struct CaseOptions {
  const Kernel* kernel = nullptr;
  // Lines longer than this may be streamed: the kernel's threshold, or a test's.
  int32_t longest_kept_line = INT32_MAX;
  RunTuning tuning;

  // The options for `kernel` on this processor, with the threshold the kernel names.
  static CaseOptions for_kernel(const Kernel& kernel) {
    return {&kernel, kernel.longest_kept_line, {.flips = flips::processor_flip_tuning()}};
  }
};

// For the best kernel this processor runs.
CaseOptions default_case_options();

// Lines kept as packed bits (kept_lines.h), each with the plan of its flips.
struct KeptLinesPlan {
  flips::FlipPlan difference_flips = flips::NoFlips{};
  flips::FlipPlan base_flips = flips::NoFlips{};
  bool operator==(const KeptLinesPlan&) const = default;
};

// Lines drawn again a block at a time (streamed_lines.h): their flips are kept as drawn,
// sorted, with no plan of their own.
struct StreamedLinesPlan {
  bool operator==(const StreamedLinesPlan&) const = default;
};

using LinesPlan = std::variant<KeptLinesPlan, StreamedLinesPlan>;

enum class WriterWay {
  alone,   // the calling thread fills each block into the output's buffer
  shared,  // the workers fill blocks of their own in turns (shared_writing.h)
};

struct RunPlan {
  // The run's workers, the calling thread among them: those of its widest step (1 starts no
  // thread). Lines of shared_line positions and more are made and written by all; a line's
  // flips by those its plan shares them among, whatever its length.
  unsigned workers = 1;
  // The base and difference lines are made in pieces of this many words, a task each.
  size_t piece_words = 0;
  // How the lines are held, and what that way needs.
  LinesPlan lines = KeptLinesPlan{};
  WriterWay writer = WriterWay::alone;

  bool operator==(const RunPlan&) const = default;
};

// The plan of the case of `values` for up to `workers` workers.
RunPlan plan_run(const RunValues& values, const CaseOptions& options, unsigned workers);

}  // namespace rotxor
