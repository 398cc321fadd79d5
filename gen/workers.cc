#include "gen/workers.h"

#include <algorithm>
#include <memory>
#include <new>
#include <system_error>

namespace rotxor {

#if !defined(ROTXOR_ONE_THREAD)

namespace {

// What a run may still ask for once its lines are had, its output buffer among it, with
// room to spare: threads start only while this much stays free beside them, so that they
// never take memory that one thread would have had.
constexpr std::size_t memory_left_free = std::size_t{1} << 20;

}  // namespace

Workers::~Workers() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

unsigned Workers::count_for(std::size_t tasks) {
  if (tasks > 1 && !started_) start_threads();
  return static_cast<unsigned>(
      std::min<std::size_t>(threads_.size() + 1, std::max<std::size_t>(tasks, 1)));
}

void Workers::start_threads() {
  started_ = true;
  if (wanted_ == 1) return;
  const std::unique_ptr<char[]> kept_free(new (std::nothrow) char[memory_left_free]);
  if (!kept_free) return;
  try {
    threads_.reserve(wanted_ - 1);
    while (threads_.size() + 1 < wanted_) threads_.emplace_back([this] { serve(); });
  } catch (const std::system_error&) {
    // The threads that did start do the work.
  } catch (const std::bad_alloc&) {
  }
}

void Workers::take_tasks() {
  for (std::size_t k = next_++; k < tasks_; k = next_++) {
    try {
      (*task_)(k);
    } catch (...) {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!error_ || k < error_task_) {
        error_ = std::current_exception();
        error_task_ = k;
      }
      next_ = tasks_;  // no new task starts
    }
  }
}

void Workers::serve() {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    lock.unlock();
    take_tasks();
    lock.lock();
    if (--busy_ == 0) done_.notify_one();
  }
}

void Workers::run(std::size_t tasks, TaskRef task) {
  if (tasks == 0) return;
  if (count_for(tasks) == 1) {
    for (std::size_t k = 0; k < tasks; ++k) task(k);
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    task_ = &task;
    tasks_ = tasks;
    next_ = 0;
    error_ = nullptr;
    busy_ = static_cast<unsigned>(threads_.size());
    ++generation_;
  }
  wake_.notify_all();
  take_tasks();
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return busy_ == 0; });
  if (error_) std::rethrow_exception(error_);
}

#else

// Without threads the calling thread does every task, in order.
Workers::~Workers() = default;

unsigned Workers::count_for(std::size_t /*tasks*/) { return 1; }

void Workers::run(std::size_t tasks, TaskRef task) {
  for (std::size_t k = 0; k < tasks; ++k) task(k);
}

#endif

}  // namespace rotxor
