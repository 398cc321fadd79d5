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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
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
    std::size_t bytes = std::strtoull(size.data(), &unit, 10);
    if (*unit == 'K') bytes <<= 10;
    if (*unit == 'M') bytes <<= 20;
    if (level == 2) sizes.core = bytes;
    if (level == 3) sizes.shared = bytes;
  }
  return sizes;
}

}  // namespace

CacheSizes cache_sizes() {
  static const CacheSizes sizes = read_cache_sizes();
  return sizes;
}

namespace {

// The CPUs that a cgroup's quota allows, rounded up, or 0 where no quota applies. Under
// cgroup v2 every group from the process's own up to the root may set one in cpu.max; under
// v1 the cpu controller's group sets cpu.cfs_quota_us.
unsigned cgroup_cpu_limit() {
  std::ifstream groups("/proc/self/cgroup");
  std::string line;
  unsigned limit = 0;
  const auto take = [&limit](double quota, double period) {
    if (quota <= 0 || period <= 0) return;
    // A quota may allow more CPUs than an unsigned holds; no machine has a million.
    const auto cpus = static_cast<unsigned>(std::clamp(std::ceil(quota / period), 1.0, 1e6));
    limit = limit == 0 ? cpus : std::min(limit, cpus);
  };
  while (std::getline(groups, line)) {
    const auto first = line.find(':');
    const auto second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    std::string path = line.substr(second + 1);
    if (controllers.empty()) {
      for (;;) {
        std::ifstream max("/sys/fs/cgroup" + path + "/cpu.max");
        std::string quota;
        double period = 0;
        if (max >> quota >> period && quota != "max") take(std::atof(quota.c_str()), period);
        const auto parent = path.rfind('/');
        if (path.empty() || path == "/" || parent == std::string::npos) break;
        path.resize(parent);
      }
    } else if (("," + controllers + ",").find(",cpu,") != std::string::npos) {
      for (const char* mount : {"/sys/fs/cgroup/cpu,cpuacct", "/sys/fs/cgroup/cpu"}) {
        std::ifstream quota(std::string(mount) + path + "/cpu.cfs_quota_us");
        std::ifstream period(std::string(mount) + path + "/cpu.cfs_period_us");
        double q = 0;
        double p = 0;
        if (quota >> q && period >> p) {
          take(q, p);
          break;
        }
      }
    }
  }
  return limit;
}

}  // namespace

void prefer_small_threads() {
#if defined(__GLIBC__)
  // glibc would reserve 64 MiB of address space for each thread's own arena.
  mallopt(M_ARENA_MAX, 1);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  if (pthread_attr_setstacksize(&attributes, std::size_t{256} << 10) == 0) {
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
  const unsigned limit = cgroup_cpu_limit();
  return limit > 0 ? std::min(count, limit) : count;
}

}  // namespace rotxor::platform

#endif
