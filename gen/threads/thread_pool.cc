/*
 * Keeps threads waiting for work and shares numbered tasks among them and the calling thread;
 * without the library's threads, stubs start none. run publishes the work under mutex_, raises
 * generation_ and wakes the threads, then takes tasks itself as worker 0. Task numbers come from
 * the atomic next_, so each is handed out once. run returns, or rethrows a task's error, when
 * busy_ is back to 0. One set of fields serves each run, so runs on a pool must not overlap.
 */
#include "gen/threads/thread_pool.h"

#include "gen/threads/std_threads.h"

// Without the library's threads, the calling thread is the one worker.
#if !ROTXOR_STD_THREADS

namespace rotxor {

class ThreadPool {};

ThreadPool* start_thread_pool(unsigned /*threads*/) { return nullptr; }
unsigned thread_pool_size(const ThreadPool& /*pool*/) { return 0; }
void run_on_pool(ThreadPool& /*pool*/, size_t /*tasks*/, unsigned /*taking_part*/,
                 TaskRef /*task*/) {}
void StopThreadPool::operator()(ThreadPool* pool) const { delete pool; }

}  // namespace rotxor

#else

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace rotxor {

class ThreadPool {
 public:
  ThreadPool() = default;
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  ~ThreadPool() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void start(unsigned threads) {
    // Held while the threads start and released on return, so that this much memory is still free
    // beside them. Where it cannot be had, no thread starts.
    const std::unique_ptr<char[]> kept_free(new (std::nothrow) char[thread_memory_left_free]);
    if (!kept_free) return;
    try {
      threads_.reserve(threads);
      while (threads_.size() < threads) {
        // Numbers begin at 1, as 0 is the calling thread in run.
        const auto worker = static_cast<unsigned>(threads_.size() + 1);
        threads_.emplace_back([this, worker] { serve(worker); });
      }
    } catch (const std::system_error&) {
      // The threads that did start do the work.
    } catch (const std::bad_alloc&) {
    }
  }

  unsigned size() const { return static_cast<unsigned>(threads_.size()); }

  void run(size_t tasks, unsigned taking_part, TaskRef task) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      task_ = &task;
      tasks_ = tasks;
      taking_part_ = taking_part;
      next_ = 0;
      error_ = nullptr;
      // Counts the threads that take no part as well: each must acknowledge this generation before
      // run returns, since task_ points at run's own parameter.
      busy_ = size();
      ++generation_;
    }
    wake_.notify_all();
    take_tasks(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    if (error_) std::rethrow_exception(error_);
  }

 private:
  void take_tasks(unsigned worker) {
    for (size_t k = next_++; k < tasks_; k = next_++) {
      try {
        (*task_)(k, worker);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Keeps the failure with the lowest task number, whichever came first: if task 5 fails and
        // then task 2, the error of task 2 is rethrown.
        if (!error_ || k < error_task_) {
          error_ = std::current_exception();
          error_task_ = k;
        }
        next_ = tasks_;  // no new task starts
      }
    }
  }

  void serve(unsigned worker) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
      // Comparing generations lets a thread that reaches the wait late still find the work, and
      // keeps one that has finished from serving it twice.
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      const bool taking_part = worker < taking_part_;
      // Released so that tasks run side by side, and because take_tasks locks mutex_ itself when a
      // task throws.
      lock.unlock();
      if (taking_part) take_tasks(worker);
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const TaskRef* task_ = nullptr;
  size_t tasks_ = 0;
  unsigned taking_part_ = 0;  // the workers numbered below it take tasks
  std::atomic<size_t> next_{0};
  uint64_t generation_ = 0;
  unsigned busy_ = 0;
  bool stopping_ = false;
  std::exception_ptr error_;
  size_t error_task_ = 0;
};

ThreadPool* start_thread_pool(unsigned threads) {
  auto* const pool = new (std::nothrow) ThreadPool;
  if (pool == nullptr) return nullptr;
  pool->start(threads);
  if (pool->size() > 0) return pool;
  delete pool;
  return nullptr;
}

unsigned thread_pool_size(const ThreadPool& pool) { return pool.size(); }

void run_on_pool(ThreadPool& pool, size_t tasks, unsigned taking_part, TaskRef task) {
  pool.run(tasks, taking_part, task);
}

void StopThreadPool::operator()(ThreadPool* pool) const { delete pool; }

}  // namespace rotxor

#endif
