// What the program runs on, as far as a run's plan asks: the processors it may use and
// their caches, read from the system (host.cc). A program built for one thread asks for
// neither (host_unread.cc gives one processor; its flips are tuned as measured).
#pragma once

#include "platform/host.h"

namespace rotxor {

// Makes the threads the process starts small (platform::prefer_small_threads): a change for
// the whole process, which the program makes and the library never does.
void prefer_small_threads();

// The processors a run may use, at least 1.
unsigned host_cpus();

// The processor's caches; 0 where unknown, which gives the tuning as measured.
platform::CacheSizes host_caches();

}  // namespace rotxor
