// A case from streamed lines, read in blocks of any sizes, must have the bytes, the final
// generator state and the failure of the reference case, with every kernel. The input is
// eight 32-bit values (little-endian), then one byte per block for the sizes of the blocks
// in turn.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gen/case/line_holding.h"
#include "gen/case/streamed_lines.h"
#include "tests/support/case_result.h"

namespace {

int32_t value_at(const uint8_t* data, int k) {
  uint32_t value = 0;
  for (int b = 0; b < 4; ++b) value |= uint32_t{data[4 * k + b]} << (8 * b);
  return static_cast<int32_t>(value);
}

// Any value, but mostly near the line: starts inside it, just outside it, or drawn.
int32_t start_from(int32_t raw, int32_t length) {
  if (raw == INT32_MIN) return raw;
  return static_cast<int32_t>(static_cast<uint32_t>(raw) % (length + 3u)) - 1;
}

// From -1 to the most flips a streamed line of this length holds.
int32_t flips_from(int32_t raw, int32_t length) {
  const auto most = static_cast<uint32_t>(
      std::min<size_t>(static_cast<size_t>(length), rotxor::streamed_flip_capacity(length, 0)));
  return static_cast<int32_t>(static_cast<uint32_t>(raw) % (most + 2)) - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 32) return 0;
  const int32_t length = 1 + static_cast<int32_t>(static_cast<uint32_t>(value_at(data, 0)) % 3000);
  const rotxor::RunValues values{length,
                                 value_at(data, 1),
                                 value_at(data, 2),
                                 start_from(value_at(data, 3), length),
                                 start_from(value_at(data, 4), length),
                                 flips_from(value_at(data, 5), length),
                                 flips_from(value_at(data, 6), length),
                                 value_at(data, 7)};
  std::vector<size_t> blocks;
  for (size_t k = 32; k < size && blocks.size() < 16; ++k) blocks.push_back(1 + data[k] % 8);

  const rotxor::testing::CaseResult expected = rotxor::testing::reference_case(values);
  for (const rotxor::Kernel* kernel : rotxor::runnable_kernels()) {
    const rotxor::CaseOptions options = rotxor::testing::streaming_options(*kernel);
    if (!rotxor::streams_lines(values, options)) std::abort();
    if (!(rotxor::testing::built_case(values, options, blocks) == expected)) std::abort();
  }
  return 0;
}
