// Writes a series of cases of growing length, each as the bytes rotxor_gen writes for it,
// from a seed given as any integer form rotxor_gen accepts:  many_cases SEED COUNT
#include <rotxor/rotxor.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <stdexcept>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // The lines end in CR LF as they are written, with no CR added.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  try {
    const int32_t seed = rotxor::parse_int32(argc > 1 ? argv[1] : "");
    const int32_t count = rotxor::parse_int32(argc > 2 ? argv[2] : "");
    for (int32_t k = 1; k <= count; ++k) {
      // The seeds run on past the largest integer to the smallest, as 32-bit sums wrap.
      const auto seed_k =
          static_cast<int32_t>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(k));
      const rotxor::RunValues values{.length = k > INT32_MAX / 4 ? INT32_MAX : 4 * k,
                                     .ones_below = 1,
                                     .draw_range = 2,
                                     .start_a = 0,
                                     .start_b = 0,
                                     .diff_flips = 0,
                                     .base_flips = 0,
                                     .seed = seed_k};
      rotxor::write_case(values, std::cout);
    }
    std::cout.flush();
    if (!std::cout) throw std::runtime_error("standard output refused a write");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "many_cases (rotxor %s): %s\n", ROTXOR_VERSION, error.what());
    return 1;
  }
  return 0;
}
