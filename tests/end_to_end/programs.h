// The programs the end-to-end tests run: the built ones, or those the environment names
// (ROTXOR_GEN, ROTXOR_FIXED: a Windows build under wine, a cross build under qemu).
#pragma once

#include <string>

#include "tests/end_to_end/process.h"

namespace rotxor::testing {

// rotxor_gen, or its build in less code where ROTXOR_GEN_SMALL is set.
inline std::string gen_program() {
  return setting("ROTXOR_GEN",
                 setting("ROTXOR_GEN_SMALL", "").empty() ? ROTXOR_GEN_PATH : ROTXOR_GEN_SMALL_PATH);
}

// Whether the generator is its build in less code, which has one thread and reads no
// thread setting.
inline bool gen_is_small() { return !setting("ROTXOR_GEN_SMALL", "").empty(); }

inline std::string fixed_program() { return setting("ROTXOR_FIXED", ROTXOR_FIXED_PATH); }

}  // namespace rotxor::testing
