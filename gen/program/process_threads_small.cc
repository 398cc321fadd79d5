// The threads of a program built for one thread: one, whatever the environment says.
#include "gen/program/process_threads.h"

namespace rotxor {

unsigned process_thread_count(std::string_view /*program*/) { return 1; }

}  // namespace rotxor
