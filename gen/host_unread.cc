// The host of a program built for one thread: nothing is asked of the system.
#include "gen/host.h"

namespace rotxor {

void prefer_small_threads() {}

unsigned host_cpus() { return 1; }

}  // namespace rotxor
