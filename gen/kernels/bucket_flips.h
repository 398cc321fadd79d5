// Flips gathered in buckets (flip_buckets.h), carried out by flip_buckets.cc with a
// kernel's draws.
#pragma once

#include <cstdint>

#include "gen/kernels/batch_draws.h"
#include "gen/kernels/flip_buckets.h"
#include "gen/threads/workers.h"
#include "rotxor/random_source.h"

namespace rotxor::flip_buckets {

// `count` flips on the line of n positions, each at draw(n) from the source, which moves on
// by `count` draws; each worker draws with draws made by `make_draws`. Returns false, having
// changed nothing, where the buckets cannot be had.
bool apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                 const Plan& plan, Workers& workers, flip_draws::MakeDraws make_draws);

// The same with a kernel's Draws.
template <class Draws>
bool apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                 const Plan& plan, Workers& workers) {
  return apply_flips(words, n, source, count, plan, workers, flip_draws::make_draws<Draws>);
}

}  // namespace rotxor::flip_buckets
