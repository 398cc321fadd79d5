// The generic kernel's flips of each build gathered in buckets (generic_buckets.cc); in a
// program built without buckets, none (generic_buckets_small.cc), which leaves them to be
// toggled as drawn.
#pragma once

#include "gen/flips/apply.h"

namespace rotxor {

// The build for any processor's, then the build for AVX2's where the compiler builds that.
extern const flips::BucketedFlips generic_bucketed_flips[2];

}  // namespace rotxor
