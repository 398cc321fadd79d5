// The plan of a run: every choice of how its case is made and written, taken once from the
// run's values, the kernel, the workers the run may have and the tuning (what depends on the
// host among them, as values), before any thread starts or any byte is written. The lines'
// memory is had for it, and a plan whose memory cannot be had becomes one thread's
// (plan_case, case_construction.h); the construction and the writer then follow it. Only
// what the system gives as they run can still change a step's way, each with a fallback:
// the buckets' memory (else the flips are toggled as drawn), the shared writer's blocks
// (else one thread writes), the threads that start (else fewer work). No choice changes a
// byte, a failure or the order of the draws: only the speed, the threads and the memory a
// case takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

#include "gen/flips/plan.h"
#include "gen/flips/tuning.h"
#include "gen/kernels/kernel.h"
#include "platform/standard_output.h"
#include "rotxor/run_values.h"

namespace rotxor {

// The sizes that choose, all tuning, measured on the machine of bench/README.md, and what
// the plan needs of the host, as values: the flips' sizes follow the processor's caches
// (flips/tuning.h), the flips a streamed line holds follow its large pages, and the CPUs it
// may use come as the run's workers. Nothing here is read from the system: the program reads
// it once (host_options.cc).
struct RunTuning {
  // Lines of this many positions and more are drawn, made and written by several workers,
  // the base and difference lines in pieces of piece_words words; shorter ones by the
  // calling thread alone, for whom starting threads would cost more than it saves. (Flips
  // are shared as their own tuning says, flips/tuning.h.)
  int32_t shared_line = int32_t{1} << 24;
  size_t piece_words = (size_t{1} << 22) / 64;
  // Lines longer than this are streamed, drawn again where the output needs them, by a
  // kernel that draws three times faster than the system clears fresh memory for a line,
  // when neither line has more than one flip for every positions_per_streamed_flip
  // positions, nor more than its memory holds (the rule: streams_lines, line_holding.cc).
  int32_t longest_kept_line = int32_t{1} << 28;
  int32_t positions_per_streamed_flip = 4096;
  // The system's large pages, on which a long line's memory is laid; 0 for none.
  size_t large_page = 0;
  // The buffer of the output the case is written to, which holds each block the writer
  // fills.
  size_t output_capacity = StandardOutput::default_capacity;
  flips::FlipTuning flips;
};

// What a run is planned with: the kernel, and the tuning, which a test may set as it likes.
struct CaseOptions {
  const Kernel* kernel = nullptr;
  RunTuning tuning;

  // The options for `kernel` with the tuning as measured, the same on every machine.
  static CaseOptions for_kernel(const Kernel& kernel) { return {&kernel, {}}; }
};

// The options of this host: the best kernel this processor runs, the flips tuned to its
// caches, its large pages; read once (host_options.cc), or as measured in a program built
// for one thread (host_options_small.cc).
CaseOptions default_case_options();

// Lines kept as packed bits (kept_lines.h), each with the plan of its flips; where neither
// line has flips, the difference line is not kept but made from the base line a block at a
// time as it is written (its memory is had, on small pages, and nothing is drawn into it),
// which spares the memory's traffic and its faults.
struct KeptLinesPlan {
  flips::FlipPlan difference_flips = flips::NoFlips{};
  flips::FlipPlan base_flips = flips::NoFlips{};
  bool difference_as_written = false;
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

// How the lines are written: the way, the characters each call of chars gives (a multiple
// of 64) and, shared, the size of the blocks the workers fill in turns; and whether the
// lines go out beside their flips, each span once it is final (by a companion,
// case_writing.cc).
struct WriterPlan {
  WriterWay way = WriterWay::alone;
  size_t block = 0;
  size_t shared_bytes = 0;
  bool beside_flips = false;
  bool operator==(const WriterPlan&) const = default;
};

struct RunPlan {
  // The run's workers, the calling thread among them: those of its widest step (1 starts no
  // thread). Lines of shared_line positions and more are made and written by all; a line's
  // flips by those its plan shares them among, whatever its length.
  unsigned worker_count = 1;
  // The base and difference lines are made in pieces of this many words, a task each.
  size_t piece_words = 0;
  // How the lines are held, and what that way needs.
  LinesPlan lines = KeptLinesPlan{};
  WriterPlan writer;

  bool operator==(const RunPlan&) const = default;
};

// The plan of the case of `values` for up to `worker_count` workers: from these values
// alone, reading nothing.
RunPlan plan_run(const RunValues& values, const CaseOptions& options, unsigned worker_count);

}  // namespace rotxor
