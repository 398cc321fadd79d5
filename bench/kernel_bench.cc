// Each kernel's parts on a line of 10^7 bits, and the flips, as many as the line has bits,
// on lines of 10^7 to 2^31 - 1 bits, by one thread and by all.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gen/case/bit_text.h"
#include "gen/case/run_plan.h"
#include "gen/kernels/kernel.h"
#include "gen/threads/workers.h"
#include "platform/host.h"
#include "tests/support/zeroed_line.h"

namespace {

using rotxor::BitText;
using rotxor::Kernel;
using rotxor::RandomSource;
using rotxor::zeroed_line;

constexpr int32_t length = 10'000'000;

void fill_base(benchmark::State& state, const Kernel* kernel) {
  BitText line = zeroed_line(length);
  RandomSource source;
  for (auto _ : state) {
    // With range 2 and bound 1 a draw gives "1" when its state is below 2^31, so the line is
    // neither all "0" nor all "1", which could be filled without draws. The source is not
    // reseeded, so each iteration goes on from the state the last one left.
    kernel->fill_base(line.words(), length, source, 2, 1);
    benchmark::DoNotOptimize(line.words());
  }
  state.SetItemsProcessed(state.iterations() * length);
}

void xor_rotations(benchmark::State& state, const Kernel* kernel) {
  BitText s = zeroed_line(length);
  BitText x = zeroed_line(length);
  RandomSource source;
  // Filled once, outside the timed loop, so that only the XOR is measured.
  kernel->fill_base(s.words(), length, source, 2, 1);
  for (auto _ : state) {
    // Both shifts lie below the length and off word boundaries (57 and 63 bits into a word), so
    // windows straddle two words. The second rotation wraps after 10,000,000 - 9,876,543 = 123,457
    // bits. The last two arguments span all 156,250 words.
    kernel->xor_rotations(x.words(), s.words(), length, 12345, 9876543, 0, x.word_count());
    benchmark::DoNotOptimize(x.words());
  }
  state.SetItemsProcessed(state.iterations() * length);
}

// As many flips as the line has bits.
void apply_flips(benchmark::State& state, const Kernel* kernel) {
  // The arguments come in the order of the registration's ArgsProduct: bits, then threads.
  const auto bits = static_cast<int32_t>(state.range(0));
  BitText line = zeroed_line(bits);
  RandomSource source;
  rotxor::Workers workers(static_cast<unsigned>(state.range(1)));
  for (auto _ : state) {
    const auto n = static_cast<uint32_t>(bits);
    // Planning sits inside the loop, so its cost counts as part of the flips.
    kernel->apply_flips(
        line.words(), n, source, n,
        rotxor::flips::plan_flips(n, n, workers.wanted(),
                                  rotxor::default_case_options().tuning.flips, kernel->fast_draws),
        workers, nullptr);
    benchmark::DoNotOptimize(line.words());
  }
  state.SetItemsProcessed(state.iterations() * bits);
}

void expand(benchmark::State& state, const Kernel* kernel) {
  BitText line = zeroed_line(length);
  RandomSource source;
  kernel->fill_base(line.words(), length, source, 2, 1);
  std::string chars(1 << 16, '?');
  for (auto _ : state) {
    // Only whole blocks are expanded: 152 of 65,536 characters, leaving the last 38,528 bits
    // untouched.
    for (size_t first = 0; first + chars.size() <= length; first += chars.size()) {
      kernel->expand(line.words(), first, chars.size(), chars.data());
      benchmark::DoNotOptimize(chars.data());
    }
  }
  // The division drops the same tail, so 9,961,472 bytes are counted per iteration.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(length / chars.size() * chars.size()));
}

// Initializing this constant registers the benchmarks before main runs them; the value itself
// carries nothing.
const int registered = [] {
  const auto threads = static_cast<int64_t>(rotxor::platform::usable_cpu_count());
  for (const Kernel* kernel : rotxor::runnable_kernels()) {
    const std::string name = kernel->name;
    benchmark::RegisterBenchmark(("fill_base/" + name).c_str(), fill_base, kernel)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("xor_rotations/" + name).c_str(), xor_rotations, kernel)
        ->Unit(benchmark::kMillisecond);
    // Four lengths by two thread counts make eight runs per kernel, each a single iteration on a
    // freshly zeroed line.
    benchmark::RegisterBenchmark(("apply_flips/" + name).c_str(), apply_flips, kernel)
        ->ArgsProduct({{length, 100'000'000, 1'000'000'000, 2'147'483'647}, {1, threads}})
        ->ArgNames({"bits", "threads"})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("expand/" + name).c_str(), expand, kernel)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
