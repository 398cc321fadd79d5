// A companion: one task on a thread of its own while the calling thread goes on with other
// work (the workers' among it), started as the workers' threads are, only while memory stays
// free beside it. Where no thread starts, or the build has none, the task runs on the
// calling thread when it waits for it: a task must give the same bytes either way.
#pragma once

#include <memory>
#include <optional>

#include "gen/threads/task_ref.h"

namespace rotxor {

class Companion {
 public:
  Companion();
  Companion(const Companion&) = delete;
  Companion& operator=(const Companion&) = delete;
  // Waits for the task, as wait() does.
  ~Companion();

  // Starts task(0, 0), whose callable outlives the wait and which raises nothing; at most
  // once.
  void start(TaskRef task);
  // Returns once the task has run: on its thread, or here where none started.
  void wait();

 private:
  struct Thread;
  std::optional<TaskRef> task_;
  std::unique_ptr<Thread> thread_;
};

}  // namespace rotxor
