// The sizes that choose how a line's flips are made (plan.h). None of them changes a
// line, only how fast it is flipped: they are tuning, measured on the machine of
// bench/README.md (512 KiB of cache to each core, 32 MiB in the last level), and scaled by the
// caches of the processor that runs, where the system tells them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rotxor::flips {

struct FlipTuning {
  // Fewer flips than this are toggled as they are drawn: too few to pay for more.
  uint32_t few_flips = uint32_t{1} << 20;
  // A line of up to this many positions stays in a core's own cache, where flips are
  // toggled as drawn.
  uint32_t core_cached_line = uint32_t{1} << 22;
  // One worker flips a line of up to most_slices slices of `slice` positions a slice at a
  // time, each slice drawing all flips again. A line of fewer than least_slices slices,
  // which the last-level cache holds with room to spare, is flipped as drawn: there a
  // second drawing of every flip costs more than the line's misses.
  uint32_t slice = uint32_t{1} << 25;
  uint32_t least_slices = 5;
  uint32_t most_slices = 12;
  // Several workers flip lines of up to shared_slices_up_to positions in slices of
  // shared_slice, or in more where that keeps too few of them busy.
  uint32_t shared_slice = uint32_t{1} << 23;
  uint32_t shared_slices_up_to = uint32_t{1} << 27;
  // Longer lines are gathered in buckets; beyond spans_from positions in spans of the line,
  // two where the draws are fast (else one), twice as many by more_spans_workers workers or
  // more. Each span draws all flips again and each round goes through its span alone: the
  // line's traffic is less by the spans, and the more workers share the memory's bandwidth,
  // the more that pays for the drawing.
  uint32_t spans_from = uint32_t{1} << 30;
  unsigned more_spans_workers = 12;
  // Whether the processor asks for a line to be written, ahead of the bucket stores.
  bool write_prefetch = false;

  // The tuning for a processor with `core_cache` bytes of cache to each core and
  // `last_level_cache` in the cache its cores share (0 where unknown: those measured).
  static FlipTuning for_caches(size_t core_cache, size_t last_level_cache);
};

}  // namespace rotxor::flips
