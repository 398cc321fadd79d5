#include "gen/program/process_threads.h"

#include <cstdlib>
#include <string_view>

#include "gen/host.h"
#include "gen/program/thread_setting.h"
#include "platform/platform.h"

namespace rotxor {

unsigned process_thread_count(std::string_view program) {
  const ThreadSetting setting{std::getenv("ROTXOR_THREADS"), host_cpus()};
  warn_of_untaken_setting(setting, program, [](std::string_view text) {
    platform::write_stderr(text.data(), text.size());
  });
  return thread_count(setting);
}

}  // namespace rotxor
