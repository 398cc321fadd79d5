#include "gen/threads/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace rotxor {
namespace {

TEST(Workers, EveryTaskRunsOnceForAnyNumberOfWorkers) {
  for (const unsigned wanted : {1u, 2u, 3u, 17u}) {
    Workers workers(wanted);
    // Several pieces of work one after the other on the same threads.
    for (const size_t tasks : {0u, 1u, 2u, 5u, 1000u}) {
      std::vector<std::atomic<int>> runs(tasks);
      workers.run(tasks, [&](size_t k, unsigned) { ++runs[k]; });
      for (size_t k = 0; k < tasks; ++k) ASSERT_EQ(runs[k], 1) << wanted << " " << k;
    }
    EXPECT_EQ(workers.count_for(1), 1u);
    EXPECT_EQ(workers.count_for(1000), wanted);
  }
}

TEST(Workers, EachTaskIsToldItsWorkerWhomNoOtherTaskHasMeanwhile) {
  // What a task keeps by its worker's number is plain memory: two tasks at once with one
  // number would trample it (and ThreadSanitizer would name the race).
  for (const unsigned wanted : {1u, 2u, 3u, 17u}) {
    Workers workers(wanted);
    for (const size_t tasks : {1u, 2u, 5u, 300u}) {
      const unsigned count = workers.count_for(tasks);
      std::vector<std::vector<size_t>> taken(count);
      std::vector<std::atomic<int>> running(count);
      std::atomic<int> outside{0};
      std::atomic<int> shared{0};
      workers.run(tasks, [&](size_t k, unsigned worker) {
        if (worker >= count) {
          ++outside;
          return;
        }
        if (running[worker]++ != 0) ++shared;
        taken[worker].push_back(k);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        --running[worker];
      });
      EXPECT_EQ(outside, 0) << wanted << " " << tasks;
      EXPECT_EQ(shared, 0) << wanted << " " << tasks;
      std::vector<int> runs(tasks);
      for (const auto& by_worker : taken) {
        for (const size_t k : by_worker) ++runs[k];
      }
      EXPECT_EQ(runs, std::vector<int>(tasks, 1)) << wanted << " " << tasks;
    }
  }
}

TEST(Workers, TheFirstFailureOfATaskIsRaisedWhenAllHaveStopped) {
  for (const unsigned wanted : {1u, 4u}) {
    Workers workers(wanted);
    std::atomic<int> running{0};
    EXPECT_THROW(workers.run(100,
                             [&](size_t k, unsigned) {
                               ++running;
                               if (k == 7) throw std::runtime_error("task 7");
                               --running;
                             }),
                 std::runtime_error);
    EXPECT_EQ(running, 1);  // only the failed task did not finish
    // The workers take work again afterwards.
    std::atomic<int> done{0};
    workers.run(10, [&](size_t, unsigned) { ++done; });
    EXPECT_EQ(done, 10);
  }
}

TEST(Workers, OfSeveralFailuresThatOfTheLowestTaskIsRaised) {
  // Tasks from 3 on fail, each with an error of its own, and take a while, so that several
  // workers fail at once: the failure raised is task 3's, as one worker would raise it.
  for (const unsigned wanted : {1u, 4u, 9u}) {
    Workers workers(wanted);
    try {
      workers.run(64, [](size_t k, unsigned) {
        if (k < 3) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (k % 2 == 0) throw std::invalid_argument(std::to_string(k));
        throw std::runtime_error(std::to_string(k));
      });
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "3") << wanted;
    } catch (const std::exception& error) {
      ADD_FAILURE() << "task " << error.what() << "'s failure with " << wanted;
    }
  }
}

}  // namespace
}  // namespace rotxor
