// The AVX2 kernel's flip draws behind a call, for their tests; null where the compiler does
// not build the kernel (avx2_target.h).
#pragma once

#include "gen/flips/batch_draws.h"

namespace rotxor {

flip_draws::MakeDraws avx2_flip_draws();

}  // namespace rotxor
