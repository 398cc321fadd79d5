#include "gen/program/thread_setting.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "gen/raise_error.h"
#include "rotxor/run_values.h"

namespace rotxor {

unsigned thread_count(const ThreadSetting& setting) {
  const unsigned usable = std::clamp(setting.usable_cpus, 1u, most_threads);
  if (setting.value == nullptr || *setting.value == '\0') return usable;
  const std::string_view text = setting.value;
  const auto value = try_parse_int32(text);
  if (!value || *value < 0) {
    raise_convert_error_saying("ROTXOR_THREADS '" + std::string(text) +
                               "' is not a whole number of 0 or more");
  }
  // 0, as unset, is every processor: the usual way to ask for as many as there are.
  return *value == 0 ? usable : std::min(static_cast<unsigned>(*value), usable);
}

}  // namespace rotxor
