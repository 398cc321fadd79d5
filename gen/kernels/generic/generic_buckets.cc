/*
 * Instantiates the bucketed flips over each build's draws, in a table indexed by build.
 */
#include "gen/kernels/generic/generic_buckets.h"

#include "gen/flips/buckets.h"
#include "gen/kernels/avx2_target.h"
#include "gen/kernels/generic/generic_draws.h"

namespace rotxor {

// Entry 1 is null only where generic.cc builds no AVX2 kernel to read it.
const flips::BucketedFlips generic_bucketed_flips[2] = {
    flip_buckets::apply_flips<generic_draws::Draws>,
#if ROTXOR_AVX2_BUILT
    flip_buckets::apply_flips<generic_draws::Avx2Draws>,
#else
    nullptr,
#endif
};

}  // namespace rotxor
