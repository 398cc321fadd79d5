// The buckets of a program built without them: none, so that flips are toggled as drawn.
#include "gen/kernels/generic/generic_buckets.h"

namespace rotxor {

const flips::BucketedFlips generic_bucketed_flips[2] = {};

}  // namespace rotxor
