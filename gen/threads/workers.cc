/*
 * Splits work between the calling thread and a pool that is started at most once, when work of
 * several tasks first comes.
 */
#include "gen/threads/workers.h"

#include <algorithm>

#include "gen/threads/thread_pool.h"

namespace rotxor {

unsigned Workers::count_for(size_t tasks) {
  if (tasks > 1 && !started_) {
    // Set before the attempt, so a pool that could not start is not tried again.
    started_ = true;
    if (wanted_ > 1) pool_.reset(start_thread_pool(wanted_ - 1));
  }
  const size_t running = pool_ ? thread_pool_size(*pool_) + 1 : 1;
  return static_cast<unsigned>(std::min(running, std::max<size_t>(tasks, 1)));
}

void Workers::run(size_t tasks, TaskRef task) {
  if (tasks == 0) return;
  const unsigned taking_part = count_for(tasks);
  if (taking_part == 1) {
    for (size_t k = 0; k < tasks; ++k) task(k, 0);
    return;
  }
  // More than one taking part means pool_ is set: without it count_for gives 1.
  run_on_pool(*pool_, tasks, taking_part, task);
}

}  // namespace rotxor
