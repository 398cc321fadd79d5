// The workers of a program built for one thread: the calling thread alone, which takes the
// tasks in order; no thread is ever started, and no code of threads is built in.
#include "gen/threads/workers.h"

namespace rotxor {

unsigned Workers::count_for(size_t /*tasks*/) { return 1; }

void Workers::run(size_t tasks, TaskRef task) {
  for (size_t k = 0; k < tasks; ++k) task(k, 0);
}

// There is never a pool to stop.
void StopThreadPool::operator()(ThreadPool* /*pool*/) const {}

}  // namespace rotxor
