#include "gen/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace rotxor {
namespace {

TEST(Workers, EveryTaskRunsOnceForAnyNumberOfWorkers) {
  for (const unsigned wanted : {1u, 2u, 3u, 17u}) {
    Workers workers(wanted);
    // Several pieces of work one after the other on the same threads.
    for (const std::size_t tasks : {0u, 1u, 2u, 5u, 1000u}) {
      std::vector<std::atomic<int>> runs(tasks);
      workers.run(tasks, [&](std::size_t k) { ++runs[k]; });
      for (std::size_t k = 0; k < tasks; ++k) ASSERT_EQ(runs[k], 1) << wanted << " " << k;
    }
    EXPECT_EQ(workers.count_for(1), 1u);
    EXPECT_EQ(workers.count_for(1000), wanted);
  }
}

TEST(Workers, TheFirstFailureOfATaskIsRaisedWhenAllHaveStopped) {
  for (const unsigned wanted : {1u, 4u}) {
    Workers workers(wanted);
    std::atomic<int> running{0};
    EXPECT_THROW(workers.run(100,
                             [&](std::size_t k) {
                               ++running;
                               if (k == 7) throw std::runtime_error("task 7");
                               --running;
                             }),
                 std::runtime_error);
    EXPECT_EQ(running, 1);  // only the failed task did not finish
    // The workers take work again afterwards.
    std::atomic<int> done{0};
    workers.run(10, [&](std::size_t) { ++done; });
    EXPECT_EQ(done, 10);
  }
}

}  // namespace
}  // namespace rotxor
