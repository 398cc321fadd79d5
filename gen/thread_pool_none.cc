// The threads of a program built for one thread: none, so the calling thread is the one
// worker and no code of threads is built in.
#include "gen/thread_pool.h"

namespace rotxor {

class ThreadPool {};

ThreadPool* start_thread_pool(unsigned /*threads*/) { return nullptr; }
unsigned thread_pool_size(const ThreadPool& /*pool*/) { return 0; }
void run_on_pool(ThreadPool& /*pool*/, size_t /*tasks*/, unsigned /*taking_part*/,
                 TaskRef /*task*/) {}
void StopThreadPool::operator()(ThreadPool* pool) const { delete pool; }

}  // namespace rotxor
