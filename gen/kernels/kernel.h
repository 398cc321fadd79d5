// The bulk work of a case, over packed bits: drawing the base line, the difference of two
// rotations, the flips, and the expansion to "0"/"1". Every kernel gives the same bits and
// leaves the same state as the plain definition the tests hold them against (a bit at a
// time). Each kernel lives in a folder of its own, its names in a namespace of its build's
// name (the single-file sources hold every kernel side by side), and names the processor
// features it needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "gen/flips/plan.h"
#include "gen/flips/progress_fwd.h"
#include "gen/kernels/cpu_features.h"
#include "gen/threads/workers.h"
#include "rotxor/random_source.h"

namespace rotxor {

struct Kernel {
  const char* name;
  CpuFeatures required;
  // One draw per position, in order: bit i is 1 when draw(range) < ones_below. n > 0; the
  // padding bits of the last word are 0.
  void (*fill_base)(uint64_t* words, uint32_t n, RandomSource& source, int32_t range,
                    int32_t ones_below);
  // Words first_word .. first_word + count - 1 of the line x, into x[0 .. count), where bit
  // i of the line is bit (i + shift_a) % n of s XOR bit (i + shift_b) % n of s; shifts < n.
  // Where the words take in the last, its padding bits are 0.
  void (*xor_rotations)(uint64_t* x, const uint64_t* s, uint32_t n, uint32_t shift_a,
                        uint32_t shift_b, size_t first_word, size_t count);
  // `count` flips, each at index draw(n), in order, made as `plan` says (flips/plan.h) by
  // the workers, telling `progress` (if not null) of each span of the line that has all its
  // flips, where the plan makes them by spans (flips/progress.h). n > 0.
  void (*apply_flips)(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                      const flips::FlipPlan& plan, Workers& workers, flips::FlipProgress* progress);
  // The characters of `count` bits from `first_bit`, a multiple of 64.
  void (*expand)(const uint64_t* words, size_t first_bit, size_t count, char* out);
  // Whether long lines may be streamed rather than kept: drawn again where the output needs
  // them (run_plan.h). That pays only for a kernel that draws a line three times faster
  // than the system clears fresh memory for it.
  bool streams = false;
  // Whether one worker may make a long line's flips in slices, each drawing every flip
  // again (flips/plan.h): that pays only for a kernel that draws eight lanes at once.
  bool fast_draws = false;
};

// Every kernel this build has that this processor runs, best first, the generic kernel,
// which needs nothing, the last (kernel_list.h).
std::span<const Kernel* const> runnable_kernels();

// The first of them: the best this processor runs.
inline const Kernel& selected_kernel() { return *runnable_kernels().front(); }

}  // namespace rotxor
