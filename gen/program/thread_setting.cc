#include "gen/program/thread_setting.h"

#include <algorithm>
#include <string_view>

#include "gen/raise_error.h"
#include "rotxor/rotxor.h"

namespace rotxor {

unsigned thread_count(const ThreadSetting& setting) {
  if (setting.value == nullptr || *setting.value == '\0') {
    return std::clamp(setting.usable_cpus, 1u, most_threads);
  }
  const std::string_view text = setting.value;
  const auto value = try_parse_int32(text);
  if (!value || *value < 1) raise_convert_error(text);
  return std::min(static_cast<unsigned>(*value), most_threads);
}

}  // namespace rotxor
