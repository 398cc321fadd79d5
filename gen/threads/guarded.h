// State that a companion's task waits on while the calling thread changes it (companion.h):
// held under a lock where the build has threads. Without them the task runs only when it
// is waited for, after every change, and never needs to wait.
#pragma once

#include <cassert>

#include "gen/threads/std_threads.h"

#if ROTXOR_STD_THREADS
#include <condition_variable>
#include <mutex>
#endif

namespace rotxor {

template <class State>
class Guarded {
 public:
  // Changes the state, change(state), and wakes the task that waits on it. The caller
  // keeps the state alive until the task is waited for.
  template <class Change>
  void change(Change change) {
#if ROTXOR_STD_THREADS
    {
      const std::lock_guard lock(mutex_);
      change(state_);
    }
    changed_.notify_all();
#else
    change(state_);
#endif
  }

  // Waits until ready(state) holds, and returns the state as it was then.
  template <class Ready>
  State wait_until(Ready ready) {
#if ROTXOR_STD_THREADS
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ready(state_); });
#else
    static_cast<void>(ready);  // with NDEBUG, as the assert goes
    assert(ready(state_));
#endif
    return state_;
  }

 private:
  State state_{};
#if ROTXOR_STD_THREADS
  std::mutex mutex_;
  std::condition_variable changed_;
#endif
};

}  // namespace rotxor
