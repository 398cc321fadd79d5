#include "gen/threads/companion.h"

#include "gen/threads/std_threads.h"
#include "gen/threads/thread_pool.h"

#if !ROTXOR_STD_THREADS

namespace rotxor {

// No threads in this build: the task waits for wait().
struct Companion::Thread {
  void join() {}
};

void Companion::start(TaskRef task) { task_ = task; }

}  // namespace rotxor

#else

#include <new>
#include <system_error>
#include <thread>

namespace rotxor {

struct Companion::Thread {
  std::thread thread;
  void join() { thread.join(); }
};

void Companion::start(TaskRef task) {
  task_ = task;
  const std::unique_ptr<char[]> kept_free(new (std::nothrow) char[thread_memory_left_free]);
  if (!kept_free) return;
  try {
    auto thread = std::make_unique<Thread>();
    thread->thread = std::thread([run = *task_] { run(0, 0); });
    thread_ = std::move(thread);
  } catch (const std::system_error&) {
    // No thread: the task runs at the wait.
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace rotxor

#endif

namespace rotxor {

Companion::Companion() = default;

Companion::~Companion() { wait(); }

void Companion::wait() {
  if (thread_) {
    thread_->join();
    thread_.reset();
  } else if (task_) {
    (*task_)(0, 0);
  }
  task_.reset();
}

}  // namespace rotxor
