// Every kernel's flip draws give the positions of the draws one by one, in order, and of a
// span of the line exactly those whose states lie in it: tried with a draw's state planted
// at each edge of a span (the first and last inside, the one before and the first past
// it) at each edge of a batch and of the lanes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gen/flips/batch_draws.h"
#include "gen/flips/draws.h"
#include "gen/flips/state_interval.h"
#include "gen/kernels/avx2/avx2_draws.h"
#include "gen/kernels/avx2_target.h"
#include "gen/kernels/cpu_features.h"
#include "gen/kernels/generic/generic_draws.h"
#include "gen/kernels/generic/lane_draws.h"
#include "gen/kernels/kernel.h"
#include "gen/kernels/kernel_list.h"
#include "rotxor/random_source.h"
#include "tests/support/scalar_draws.h"

namespace rotxor {

namespace {

using flip_draws::batch;
using flip_draws::batch_room;
using flip_draws::position_of;

struct NamedDraws {
  std::string name;
  flip_draws::MakeDraws make;
};

std::vector<NamedDraws> every_kernels_draws() {
  std::vector<NamedDraws> draws = {
      {"scalar", flip_draws::make_draws<flip_draws::ScalarDraws>},
      // The generic kernel's, a span's states kept one by one, and in its AVX2 build by
      // shuffles, where the processor runs that.
      {"generic", flip_draws::make_draws<flip_draws::LaneDraws<false>>}};
#if ROTXOR_AVX2_BUILT
  const Kernel* generic_avx2 = generic_avx2_kernel();
  if (generic_avx2 != nullptr && detected_cpu_features().includes(generic_avx2->required)) {
    draws.push_back({"generic_avx2", flip_draws::make_draws<generic_draws::Avx2Draws>});
  }
#endif
  const Kernel* avx2 = avx2_kernel();
  if (avx2 != nullptr && detected_cpu_features().includes(avx2->required)) {
    draws.push_back({"avx2", avx2_flip_draws()});
  }
  return draws;
}

class FlipDraws : public ::testing::TestWithParam<NamedDraws> {
 protected:
  std::unique_ptr<flip_draws::BatchDraws> make(uint32_t n) const {
    auto draws = GetParam().make(n);
    EXPECT_NE(draws, nullptr);
    return draws;
  }
};

// The state from which draw k + 1 (counting from 1) has `state`: the generator's period is
// 2^32, so k + 1 steps back are 2^32 - k - 1 steps on.
uint32_t state_before(uint32_t state, uint64_t k) {
  return lcg_steps((uint64_t{1} << 32) - (k + 1))(state);
}

// The draws one by one: of `count` from `start`, the positions whose states lie in `span`.
std::vector<uint32_t> drawn_in(uint32_t n, uint32_t start, const StateInterval& span,
                               unsigned count) {
  std::vector<uint32_t> positions;
  uint32_t state = start;
  for (unsigned k = 0; k < count; ++k) {
    state = lcg_step(state);
    if (span.contains(state)) positions.push_back(position_of(state, n));
  }
  return positions;
}

TEST_P(FlipDraws, NextGivesEveryDrawInOrder) {
  for (const uint32_t n : {1u, 100003u, 4294967295u}) {
    auto draws = make(n);
    draws->start(12345u * n);
    std::vector<uint32_t> positions(size_t{3} * batch + 8);
    draws->next(positions.data(), batch);
    draws->next(positions.data() + batch, 2 * batch);
    positions.resize(size_t{3} * batch);
    EXPECT_EQ(positions, drawn_in(n, 12345u * n, {0, uint64_t{1} << 32}, 3 * batch)) << n;
  }
}

TEST_P(FlipDraws, NextInKeepsAPartsStatesToTheirEdges) {
  constexpr uint32_t n = 100003;
  constexpr unsigned count = 2 * batch;
  // Spans at the line's start and end, one in its middle, and one that wraps round the
  // state circle; the draws at each edge of the lanes of every kernel and of both batches.
  const StateInterval spans[] = {StateInterval::drawing_into(n, 0, 4099),
                                 StateInterval::drawing_into(n, 33334, 33333),
                                 StateInterval::drawing_into(n, n - 7, 7),
                                 {0xFFFFFF00u, 0x200}};
  const unsigned planted_at[] = {0, 1, 7, 8, 31, 32, 63, 64, 65, 127};
  for (const StateInterval& span : spans) {
    const auto past = static_cast<uint32_t>(span.low + span.size);
    for (const uint32_t edge : {span.low, span.low - 1, past - 1, past}) {
      for (const unsigned k : planted_at) {
        const uint32_t start = state_before(edge, k);
        auto draws = make(n);
        draws->start(start);
        std::vector<uint32_t> positions(count + batch_room);
        const unsigned first = draws->next_in(span, positions.data(), batch);
        const unsigned second = draws->next_in(span, positions.data() + first, batch);
        positions.resize(first + second);
        ASSERT_EQ(positions, drawn_in(n, start, span, count))
            << "span " << span.low << " + " << span.size << ", state " << edge << " at draw " << k;
        // The draws go on from where the batches left them.
        uint32_t next[batch_room];
        draws->next(next, batch);
        ASSERT_EQ(next[0], position_of(lcg_steps(count + 1)(start), n));
        ASSERT_EQ(next[batch - 1], position_of(lcg_steps(count + batch)(start), n));
      }
    }
  }
}

TEST_P(FlipDraws, NextInOfNoStatesOrAllKeepsNoneOrAll) {
  constexpr uint32_t n = 65;
  for (const StateInterval span : {StateInterval{7, 0}, StateInterval{7, uint64_t{1} << 32}}) {
    auto draws = make(n);
    draws->start(99);
    uint32_t positions[batch + batch_room];
    const unsigned kept = draws->next_in(span, positions, batch);
    EXPECT_EQ(std::vector<uint32_t>(positions, positions + kept), drawn_in(n, 99, span, batch));
    draws->next(positions, batch);
    EXPECT_EQ(positions[0], position_of(lcg_steps(batch + 1)(99), n)) << span.size;
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, FlipDraws, ::testing::ValuesIn(every_kernels_draws()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rotxor
