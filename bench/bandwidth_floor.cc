// The floor for flips gathered in buckets: the bytes the buckets take, written and read
// again through memory of the buckets' size, shared by `threads` threads, each writing its
// part of that memory and then reading it back, round after round.
//   rotxor_bandwidth_floor bytes threads
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const unsigned long long bytes = std::strtoull(argv[1], nullptr, 10);
  const unsigned threads = std::max(1u, static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
  // As much memory as the buckets have.
  constexpr size_t memory = size_t{62} << 20;
  const size_t part = memory / threads / 64 * 64;
  std::vector<uint64_t> sums(threads);
  std::vector<std::thread> running;
  for (unsigned t = 0; t < threads; ++t) {
    running.emplace_back([&, t] {
      std::vector<uint64_t> words(part / 8);
      uint64_t sum = 0;
      for (unsigned long long done = 0; done < bytes / threads; done += part) {
        std::memset(words.data(), static_cast<int>(done & 0xFF), part);
        // The words are read as memory holds them, not as the compiler knows them.
        asm volatile("" : : "r"(words.data()) : "memory");
        for (const uint64_t word : words) sum += word;
      }
      sums[t] = sum;
    });
  }
  uint64_t sum = 0;
  for (unsigned t = 0; t < threads; ++t) {
    running[t].join();
    sum += sums[t];
  }
  // Shown so that the reads cannot be left out.
  std::fprintf(stderr, "%llu\n", static_cast<unsigned long long>(sum));
  return 0;
}
