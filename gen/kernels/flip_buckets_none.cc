// The flips of a program built without buckets: they are never had, so that a plan of
// buckets is carried out as its fallback, toggled as drawn.
#include "gen/kernels/flip_buckets.h"

namespace rotxor::flip_buckets {

bool apply_flips(std::uint64_t* /*words*/, std::uint32_t /*n*/, RandomSource& /*source*/,
                 std::uint32_t /*count*/, const Plan& /*plan*/, Workers& /*workers*/,
                 flip_draws::MakeDraws /*make_draws*/) {
  return false;
}

}  // namespace rotxor::flip_buckets
