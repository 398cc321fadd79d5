// The workers of a program built for one thread: the calling thread alone, which takes the
// tasks in order; no thread is ever started, and no code of threads is built in (nor the
// count of the workers that take part, which only the shared writer asks for).
#include "gen/threads/workers.h"

namespace rotxor {

void Workers::run(size_t tasks, TaskRef task) {
  for (size_t k = 0; k < tasks; ++k) task(k, 0);
}

// There is never a pool to stop.
void StopThreadPool::operator()(ThreadPool* /*pool*/) const {}

}  // namespace rotxor
