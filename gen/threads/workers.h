// Workers: threads that take the tasks of one piece of work between them, the calling
// thread among them. How many there are never changes a case's bytes: work may be cut by
// their number (slices of a line, bucket sets), but the pieces are then flips, which
// commute, or pieces that each make their own words.
#pragma once

#include <cstddef>
#include <memory>

#include "gen/threads/task_ref.h"

namespace rotxor {

// The threads beside the calling one (thread_pool.h), which a program built for one thread
// never starts (workers_small.cc).
class ThreadPool;
struct StopThreadPool {
  void operator()(ThreadPool* pool) const;
};

class Workers {
 public:
  // Up to `wanted` workers (at least 1): the calling thread and threads started when work
  // first comes that more than one can share. A thread that cannot be started means one
  // worker fewer, not a failure.
  explicit Workers(unsigned wanted = 1) : wanted_(wanted > 0 ? wanted : 1) {}

  // The workers there may be, before any thread starts.
  unsigned wanted() const { return wanted_; }

  // How many take part in work of `tasks` tasks: the workers that run, never more than
  // there are tasks. Asked about more than one task, it starts the threads, so that the
  // answer counts only those that did start.
  unsigned count_for(size_t tasks);

  // Runs task(k, worker) once for each k in 0 .. tasks - 1, spread over the workers, and
  // returns when all are done. Where tasks raise exceptions, that of the lowest k is raised
  // here once no task runs, as one worker taking them in order would raise it. A task is
  // told which worker runs it: a number below count_for(tasks), 0 for the calling thread,
  // that no two tasks running at once share, so that memory had for each worker beforehand
  // is used by one task at a time.
  void run(size_t tasks, TaskRef task);

 private:
  unsigned wanted_;
  bool started_ = false;
  std::unique_ptr<ThreadPool, StopThreadPool> pool_;
};

}  // namespace rotxor
