#include "gen/program/thread_setting.h"

#include <algorithm>

#include "rotxor/run_values.h"

namespace rotxor {

namespace {

bool is_set(const ThreadSetting& setting) {
  return setting.value != nullptr && *setting.value != '\0';
}

}  // namespace

bool setting_is_taken(const ThreadSetting& setting) {
  return !is_set(setting) || try_parse_int32(setting.value).value_or(-1) >= 0;
}

unsigned thread_count(const ThreadSetting& setting) {
  const unsigned usable = std::clamp(setting.usable_cpus, 1u, most_threads);
  const int32_t value = is_set(setting) ? try_parse_int32(setting.value).value_or(0) : 0;
  // 0, as unset, is every processor: the usual way to ask for as many as there are. So is a
  // value that is not taken.
  return value <= 0 ? usable : std::min(static_cast<unsigned>(value), usable);
}

}  // namespace rotxor
