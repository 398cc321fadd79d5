// The threads that Workers share work with beside the calling thread. thread_pool.cc starts
// them; a program built for one thread takes thread_pool_none.cc, which starts none.
#pragma once

#include <cstddef>

#include "gen/workers.h"

namespace rotxor {

// Up to `threads` threads that wait for work, or null where none could be started.
ThreadPool* start_thread_pool(unsigned threads);

// The threads that did start.
unsigned thread_pool_size(const ThreadPool& pool);

// Runs task(k) for each k below `tasks` on the pool's threads and the calling thread, as
// Workers::run does.
void run_on_pool(ThreadPool& pool, std::size_t tasks, TaskRef task);

}  // namespace rotxor
