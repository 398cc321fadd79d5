// The threads that Workers share work with beside the calling thread (thread_pool.cc).
#pragma once

#include <cstddef>

#include "gen/threads/task_ref.h"
#include "gen/threads/workers.h"

namespace rotxor {

// What a run may still ask for once its lines are had, its output buffer among it, with
// room to spare: threads start only while this much stays free beside them, so that they
// never take memory that one thread would have had.
inline constexpr size_t thread_memory_left_free = size_t{1} << 20;

// Up to `threads` threads that wait for work, or null where none could be started.
ThreadPool* start_thread_pool(unsigned threads);

// The threads that did start.
unsigned thread_pool_size(const ThreadPool& pool);

// Runs task(k, worker) for each k below `tasks` on the calling thread (worker 0) and the
// pool's threads numbered below `taking_part`, as Workers::run does.
void run_on_pool(ThreadPool& pool, size_t tasks, unsigned taking_part, TaskRef task);

}  // namespace rotxor
