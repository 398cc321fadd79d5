// The floor for drawing a base line: the bare serial generator, n steps with the range
// mapping and the compare, nothing stored.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const auto n = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
  const auto ones_below = static_cast<int32_t>(std::strtol(argv[2], nullptr, 10));
  const auto range = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
  uint32_t state = 1;
  uint32_t ones = 0;
  for (uint32_t i = 0; i < n; ++i) {
    state = state * 134775813u + 1u;
    ones += static_cast<int32_t>((uint64_t{range} * state) >> 32) < ones_below;
  }
  // Shown so that the loop cannot be left out.
  std::fprintf(stderr, "%u\n", ones);
  return 0;
}
