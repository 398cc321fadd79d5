// A case written from streams, in blocks of any sizes, must have the bytes, the final
// generator state and the failure of the kept case, with every kernel. The input is eight
// 32-bit values (little-endian), then one byte per block for the sizes of the blocks in turn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gen/case_construction.h"
#include "gen/kernel.h"
#include "gen/streamed_case.h"
#include "tests/streamed_texts.h"

namespace {

struct Texts {
  std::string difference;
  std::string base;
  std::uint32_t state = 0;
  std::string failure;
  bool operator==(const Texts&) const = default;
};

Texts kept(const rotxor::RunValues& values) {
  rotxor::RandomSource source;
  source.seed(values.seed);
  try {
    const rotxor::CaseLines lines = rotxor::build_case(values, source, rotxor::portable_kernel());
    return {lines.difference.to_string(), lines.base.to_string(), source.state(), ""};
  } catch (const rotxor::Exception& error) {
    return {"", "", 0, error.class_name()};
  }
}

Texts streamed(const rotxor::RunValues& values, const rotxor::Kernel& kernel,
               const std::vector<std::size_t>& blocks) {
  rotxor::RandomSource source;
  source.seed(values.seed);
  std::unique_ptr<rotxor::StreamedCase> streamed;
  try {
    streamed = std::make_unique<rotxor::StreamedCase>(values, source, kernel);
  } catch (const rotxor::Exception& error) {
    return {"", "", 0, error.class_name()};
  }
  rotxor::testing::StreamedTexts lines = rotxor::testing::streamed_texts(*streamed, blocks);
  return {std::move(lines.difference), std::move(lines.base), source.state(), ""};
}

std::int32_t value_at(const std::uint8_t* data, int k) {
  std::uint32_t value = 0;
  for (int b = 0; b < 4; ++b) value |= std::uint32_t{data[4 * k + b]} << (8 * b);
  return static_cast<std::int32_t>(value);
}

// Any value, but mostly near the line: starts inside it, just outside it, or drawn.
std::int32_t start_from(std::int32_t raw, std::int32_t length) {
  if (raw == INT32_MIN) return raw;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(raw) % (length + 3u)) - 1;
}

std::int32_t flips_from(std::int32_t raw, std::int32_t length) {
  const auto room = static_cast<std::uint32_t>(rotxor::StreamedCase::flip_room(length));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(raw) % (room + 2)) - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 32) return 0;
  const std::int32_t length =
      1 + static_cast<std::int32_t>(static_cast<std::uint32_t>(value_at(data, 0)) % 3000);
  const rotxor::RunValues values{length,
                                 value_at(data, 1),
                                 value_at(data, 2),
                                 start_from(value_at(data, 3), length),
                                 start_from(value_at(data, 4), length),
                                 flips_from(value_at(data, 5), length),
                                 flips_from(value_at(data, 6), length),
                                 value_at(data, 7)};
  std::vector<std::size_t> blocks;
  for (std::size_t k = 32; k < size && blocks.size() < 16; ++k) blocks.push_back(1 + data[k] % 8);
  if (blocks.empty()) blocks.push_back(rotxor::StreamedCase::block_bits / 64);

  const Texts expected = kept(values);
  for (const rotxor::Kernel* kernel : rotxor::runnable_kernels()) {
    if (!(streamed(values, *kernel, blocks) == expected)) std::abort();
  }
  return 0;
}
