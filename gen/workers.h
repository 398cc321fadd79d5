// Workers: threads that take the tasks of one piece of work between them, the calling
// thread among them. The work is cut into tasks by what it is, never by how many workers
// there are, so that the bytes of a case are the same for every count.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Whether the standard library has threads: libstdc++ built without them (as for mingw-w64's
// win32 thread model before GCC 13) has no std::thread, std::mutex or condition variables,
// and the calling thread is then the one worker.
#if (defined(__GLIBCXX__) && !defined(_GLIBCXX_HAS_GTHREADS)) || defined(_LIBCPP_HAS_NO_THREADS)
#define ROTXOR_HAS_THREADS 0
#else
#define ROTXOR_HAS_THREADS 1
#endif

namespace rotxor {

class Workers {
 public:
  // Up to `wanted` workers (at least 1): the calling thread and threads started when work
  // first comes that more than one can share. A thread that cannot be started means one
  // worker fewer, not a failure.
  explicit Workers(unsigned wanted = 1) : wanted_(wanted > 0 ? wanted : 1) {}
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // How many take part in work of `tasks` tasks: never more than there are tasks.
  unsigned count_for(std::size_t tasks) const;

  // Runs task(k) once for each k in 0 .. tasks - 1, spread over the workers, and returns
  // when all are done. Where tasks raise exceptions, that of the lowest k is raised here
  // once no task runs, as one worker taking them in order would raise it.
  void run(std::size_t tasks, const std::function<void(std::size_t)>& task);

 private:
  unsigned wanted_;
#if ROTXOR_HAS_THREADS
  void start_threads();
  void serve();
  void take_tasks();

  bool started_ = false;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(std::size_t)>* task_ = nullptr;
  std::size_t tasks_ = 0;
  std::atomic<std::size_t> next_{0};
  std::uint64_t generation_ = 0;
  unsigned busy_ = 0;
  bool stopping_ = false;
  std::exception_ptr error_;
  std::size_t error_task_ = 0;
#endif
};

}  // namespace rotxor
