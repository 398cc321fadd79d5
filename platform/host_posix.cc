#include "platform/cgroup.h"
#include "platform/host.h"
#include "platform/system.h"
#include "platform/system_file.h"

#if !ROTXOR_WINDOWS

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#endif
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

namespace rotxor::platform {

namespace {

// The caches of the first processor as Linux describes them: the level-2 cache is the
// core's own, the level-3 one shared.
CacheSizes read_cache_sizes() {
  CacheSizes sizes;
  for (int index = 0; index < 8; ++index) {
    char path[96];
    char text[32];
    const auto entry = [&](const char* name) {
      std::snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu0/cache/index%d/%s", index,
                    name);
      return read_system_file(path, text);
    };
    const std::string_view type = entry("type");
    if (type.empty()) break;
    if (!type.starts_with("Data") && !type.starts_with("Unified")) continue;
    const std::string_view level_text = entry("level");
    if (level_text.empty()) continue;
    const long level = std::strtol(level_text.data(), nullptr, 10);
    char* unit = nullptr;
    const std::string_view size = entry("size");
    if (size.empty()) continue;
    size_t bytes = std::strtoull(size.data(), &unit, 10);
    if (*unit == 'K') bytes <<= 10;
    if (*unit == 'M') bytes <<= 20;
    if (level == 2) sizes.core = bytes;
    if (level == 3) sizes.last_level = bytes;
  }
  return sizes;
}

}  // namespace

CacheSizes cache_sizes() {
  static const CacheSizes sizes = read_cache_sizes();
  return sizes;
}

namespace {

// What reading the quotas takes, had from the heap, not the stack: main reads them first,
// on a stack that may be limited to a few pages.
struct CgroupReading {
  char list[8192];      // the process's list of its cgroups, as much as fits
  char path[PATH_MAX];  // the path of one group's file
};

// The text of the file `name` of a cgroup, as read_system_file reads it: `group` is the
// group's path, under the mount's `folder` ("" for v2, the controller's for v1).
template <size_t Size>
std::string_view read_cgroup_file(char (&text)[Size], CgroupReading& reading, const char* mount,
                                  const char* folder, std::string_view group, const char* name) {
  const int size = std::snprintf(reading.path, sizeof reading.path, "%s%s%.*s/%s", mount, folder,
                                 static_cast<int>(group.size()), group.data(), name);
  if (size < 0 || static_cast<size_t>(size) >= sizeof reading.path) return {};
  return read_system_file(reading.path, text);
}

// The number a file's text starts with, after blanks, or nothing; the text runs to the
// file's end, where read_system_file ends it with a NUL.
std::optional<double> leading_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.data(), &end);
  return end != text.data() ? std::optional<double>(value) : std::nullopt;
}

bool names_controller(std::string_view controllers, std::string_view name) {
  while (!controllers.empty()) {
    const auto comma = controllers.find(',');
    if (controllers.substr(0, comma) == name) return true;
    if (comma == std::string_view::npos) break;
    controllers.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

// Under cgroup v2 every group from the process's own up to the root may set a quota in
// cpu.max; under v1 the cpu controller's group sets cpu.cfs_quota_us.
unsigned cgroup_cpu_limit(const char* groups, const char* mount) {
  // Where even this little cannot be had, no quota is known.
  const std::unique_ptr<CgroupReading> reading(new (std::nothrow) CgroupReading);
  if (!reading) return 0;
  char(&list)[sizeof reading->list] = reading->list;
  std::string_view lines = read_system_file(groups, list);
  unsigned limit = 0;
  const auto take = [&limit](std::optional<double> quota, std::optional<double> period) {
    // A quota or period that is not a finite number is no quota.
    if (!quota || !period || !std::isfinite(*quota) || !std::isfinite(*period) || *quota <= 0 ||
        *period <= 0) {
      return;
    }
    // A quota may allow more CPUs than an unsigned holds; no machine has a million.
    const auto cpus = static_cast<unsigned>(std::clamp(std::ceil(*quota / *period), 1.0, 1e6));
    limit = limit == 0 ? cpus : std::min(limit, cpus);
  };
  // A last line that the buffer cut short is not read.
  const bool whole = lines.size() + 1 < sizeof list;
  while (!lines.empty()) {
    const auto end = lines.find('\n');
    if (end == std::string_view::npos && !whole) break;
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    const auto first = line.find(':');
    const auto second = line.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) continue;
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    std::string_view path = line.substr(second + 1);
    if (controllers.empty()) {
      for (;;) {
        char max[64];
        const std::string_view text = read_cgroup_file(max, *reading, mount, "", path, "cpu.max");
        const auto blank = text.find(' ');
        if (blank != std::string_view::npos && text.substr(0, blank) != "max") {
          take(leading_number(text), leading_number(text.substr(blank)));
        }
        const auto parent = path.rfind('/');
        if (path.empty() || path == "/" || parent == std::string_view::npos) break;
        path = path.substr(0, parent);
      }
    } else if (names_controller(controllers, "cpu")) {
      for (const char* folder : {"/cpu,cpuacct", "/cpu"}) {
        char quota[32];
        char period[32];
        const auto q = leading_number(
            read_cgroup_file(quota, *reading, mount, folder, path, "cpu.cfs_quota_us"));
        const auto p = leading_number(
            read_cgroup_file(period, *reading, mount, folder, path, "cpu.cfs_period_us"));
        if (q && p) {
          take(q, p);
          break;
        }
      }
    }
  }
  return limit;
}

void prefer_small_threads() {
#if defined(__GLIBC__)
  // glibc would reserve 64 MiB of address space for each thread's own arena.
  mallopt(M_ARENA_MAX, 1);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  if (pthread_attr_setstacksize(&attributes, size_t{256} << 10) == 0) {
    pthread_setattr_default_np(&attributes);
  }
  pthread_attr_destroy(&attributes);
#endif
}

unsigned usable_cpu_count() {
  unsigned count = 0;
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) count = static_cast<unsigned>(CPU_COUNT(&set));
#endif
  if (count == 0) {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    count = online > 0 ? static_cast<unsigned>(online) : 1;
  }
  const unsigned limit = cgroup_cpu_limit("/proc/self/cgroup", "/sys/fs/cgroup");
  return limit > 0 ? std::min(count, limit) : count;
}

}  // namespace rotxor::platform

#endif
