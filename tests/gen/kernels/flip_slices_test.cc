// Flips a slice at a time, for slices of every size, are the flips made one by one.
#include "gen/kernels/flip_slices.h"

#include <gtest/gtest.h>

#include <vector>

#include "gen/case/bit_text.h"
#include "gen/kernels/kernel.h"

namespace rotxor {
namespace {

// The batches drawn one flip at a time, as a kernel's vector lanes would give them.
class PlainDraws {
 public:
  PlainDraws(std::uint32_t state, std::uint32_t n)
      : state_(state), n_(static_cast<std::int32_t>(n)) {}

  void next(std::uint32_t* index) {
    for (std::uint32_t k = 0; k < flip_slices::batch; ++k) index[k] = position(step());
  }
  std::uint32_t next_in(const StateInterval& slice, std::uint32_t* in_slice) {
    std::uint32_t size = 0;
    for (std::uint32_t k = 0; k < flip_slices::batch; ++k) {
      const std::uint32_t state = step();
      if (slice.contains(state)) in_slice[size++] = position(state);
    }
    return size;
  }

 private:
  std::uint32_t step() { return state_ = lcg_step(state_); }
  std::uint32_t position(std::uint32_t state) const {
    return static_cast<std::uint32_t>(scale_to_range(state, n_));
  }

  std::uint32_t state_;
  std::int32_t n_;
};

TEST(FlipSlices, EverySliceSizeGivesTheFlipsOneByOne) {
  for (const std::uint32_t n : {1u, 2u, 63u, 64u, 65u, 1000u, 100003u}) {
    for (const std::uint32_t count : {1u, 4095u, 4096u, 4097u, 3u * 4096 + 5, 50000u}) {
      for (const std::uint32_t slice : {1u, 7u, 64u, 4099u, n / 3 + 1, n - 1, n}) {
        // Each slice draws all flips again: the smallest slices only on short lines.
        if (slice == 0 || n / slice > 1000) continue;
        BitText line(static_cast<std::int32_t>(n));
        BitText expected(static_cast<std::int32_t>(n));
        RandomSource source;
        RandomSource expected_source;
        source.seed(static_cast<std::int32_t>(n + count));
        expected_source.seed(static_cast<std::int32_t>(n + count));
        flip_slices::apply_flips_in_slices<PlainDraws>(line.words(), n, source, count, slice);
        portable_kernel().apply_flips(expected.words(), n, expected_source, count);
        ASSERT_TRUE(std::equal(line.words(), line.words() + line.word_count(), expected.words()))
            << n << " " << count << " " << slice;
        ASSERT_EQ(source.state(), expected_source.state()) << n << " " << count << " " << slice;
      }
    }
  }
}

}  // namespace
}  // namespace rotxor
