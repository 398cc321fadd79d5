// Flips on a line too large for the cache, gathered by region of the line before they are
// toggled. A round draws as many flips as the bucket memory holds and appends each to the
// bucket of its region, as its offset there in three bytes; then the line is toggled a
// region at a time, so that every toggle finds its word in the core's cache. Toggles
// commute, so neither the rounds, nor the workers, nor the order in a bucket change the line.
//
// The flips are taken in chunks, each drawn from its own jump of the generator, so that
// workers share them whatever their number. Each bucket set (one a worker) has a run of
// memory for every region, and its round ends when one of its buckets comes near its end;
// the draws it has no room for wait for the next round.
// The line may be cut into spans, each drawing all flips again and keeping only its own:
// the line goes through memory in fewer rounds, for more drawing. The spans are flipped in
// order, and each is told final as its last round ends.
//
// The Plan is what a caller chooses; buckets.cc carries it out, built once for every
// kernel, whose draws it takes behind a call a batch.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gen/flips/batch_draws.h"
#include "gen/flips/plan.h"
#include "gen/flips/progress_fwd.h"
#include "gen/threads/workers.h"
#include "rotxor/random_source.h"

namespace rotxor::flip_buckets {

using Plan = flips::Buckets;
using flips::chunk_draws;
using flips::least_region_bits;

// A region holds 2^14 to 2^21 positions (buckets.cc says why).
inline constexpr unsigned most_region_bits = 21;

// Tuning, measured on the machine of bench/README.md: none of it changes a line.
// Regions in a span: about this many, as many streams of stores as a core keeps going.
inline constexpr uint64_t regions_a_span_wanted = 1024;
// Bucket sets at most: more would leave each bucket too little room.
inline constexpr unsigned most_sets = 64;

// About a thousand regions, none over 256 KiB of line nor under 2 KiB.
inline unsigned region_bits_for(uint32_t n) {
  unsigned bits = least_region_bits;
  while (bits < most_region_bits && (uint64_t{n} >> bits) > regions_a_span_wanted) ++bits;
  return bits;
}

// `count` flips on the line of n positions, each at draw(n) from the source, which moves on
// by `count` draws; each worker draws with draws made by `make_draws`; `progress`, if not
// null, is told of each span's end as its flips are in. Returns false, having changed
// nothing and told nothing, where the buckets cannot be had.
bool apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                 const Plan& plan, Workers& workers, flips::FlipProgress* progress,
                 flip_draws::MakeDraws make_draws);

// The same with a kernel's Draws, as apply.h takes it.
template <class Draws>
bool apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                 const Plan& plan, Workers& workers, flips::FlipProgress* progress) {
  return apply_flips(words, n, source, count, plan, workers, progress,
                     flip_draws::make_draws<Draws>);
}

}  // namespace rotxor::flip_buckets
