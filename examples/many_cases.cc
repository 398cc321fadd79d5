// Writes a series of cases of growing length, one pair of lines each, from a seed given as
// any integer form rotxor_gen accepts:  many_cases SEED COUNT
#include <rotxor/rotxor.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  try {
    const std::int32_t seed = rotxor::parse_int32(argc > 1 ? argv[1] : "");
    const std::int32_t count = rotxor::parse_int32(argc > 2 ? argv[2] : "");
    for (std::int32_t k = 1; k <= count; ++k) {
      const rotxor::RunValues values{.length = 4 * k,
                                     .ones_below = 1,
                                     .draw_range = 2,
                                     .start_a = 0,
                                     .start_b = 0,
                                     .diff_flips = 0,
                                     .base_flips = 0,
                                     .seed = seed + k};
      const rotxor::CaseText lines = rotxor::generate_case(values);
      std::printf("%s\n%s\n", lines.difference.c_str(), lines.base.c_str());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "many_cases: %s\n", error.what());
    return 1;
  }
  return 0;
}
