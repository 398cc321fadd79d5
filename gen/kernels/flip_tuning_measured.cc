// The tuning of a program built without one of its own: the sizes as measured, for any
// processor; no cache is asked about.
#include "gen/kernels/flip_tuning.h"

namespace rotxor::flips {

const FlipTuning& processor_flip_tuning() {
  static const FlipTuning measured;
  return measured;
}

}  // namespace rotxor::flips
