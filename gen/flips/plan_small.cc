// The flips of a program built for one thread and without buckets: a line too long for
// one worker's slices is toggled as drawn.
#include "gen/flips/plan.h"

namespace rotxor::flips {

FlipPlan plan_shared_flips(uint32_t /*n*/, unsigned /*sharing*/, const FlipTuning& /*tuning*/,
                           bool /*fast_draws*/) {
  return AsDrawn{true};
}

}  // namespace rotxor::flips
