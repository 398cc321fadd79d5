/*
 * Settles the thread count from ROTXOR_THREADS and the usable processors, warning on standard
 * error of a value that is not taken before thread_count falls back to the processors' count.
 */
#include "gen/program/process_threads.h"

#include <cstdlib>
#include <string_view>

#include "gen/program/thread_setting.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace rotxor {

unsigned process_thread_count(std::string_view program) {
  platform::prefer_small_threads();
  const ThreadSetting setting{std::getenv("ROTXOR_THREADS"), platform::usable_cpu_count()};
  warn_of_untaken_setting(setting, program, [](std::string_view text) {
    platform::write_stderr(text.data(), text.size());
  });
  return thread_count(setting);
}

}  // namespace rotxor
