#include "platform/platform.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#endif
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#if defined(__ELF__)
// The start of this executable's image, placed by the linker: weak, so that a linker that
// does not place it leaves it null rather than failing.
extern "C" [[gnu::weak]] const char __ehdr_start;  // NOLINT(bugprone-reserved-identifier)
#endif

namespace rotxor::platform {

namespace {

std::string_view base_name(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

ModuleName start_process(const CommandLine& command_line) {
  // A reader that has gone and a file-size limit are failed writes, not deaths by signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // The image the kernel started, so that a symbolic link to it does not change the name.
  char path[PATH_MAX];
  const ssize_t size = readlink("/proc/self/exe", path, sizeof path);
  if (size > 0 && static_cast<std::size_t>(size) < sizeof path) {
    return ModuleName(base_name({path, static_cast<std::size_t>(size)}));
  }
  if (command_line.argc > 0 && command_line.argv[0] != nullptr) {
    return ModuleName(base_name(command_line.argv[0]));
  }
  return {};
}

std::vector<std::string> argument_words(const CommandLine& command_line) {
  std::vector<std::string> words;
  for (int i = 1; i < command_line.argc; ++i) words.emplace_back(command_line.argv[i]);
  return words;
}

StreamKind stdout_kind() {
  struct stat status {};
  if (fstat(STDOUT_FILENO, &status) != 0) return StreamKind::unusable;
  return isatty(STDOUT_FILENO) ? StreamKind::terminal : StreamKind::other;
}

int write_stdout(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return write_fault_error();
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

int close_stdout() {
  // Interrupted, the descriptor is closed all the same and must not be closed again.
  return close(STDOUT_FILENO) == 0 || errno == EINTR ? 0 : errno;
}

int write_fault_error() { return EIO; }

ErrorMeaning error_meaning(int error_code) {
  switch (error_code) {
    case ENOENT:
      return ErrorMeaning::file_not_found;
    case EMFILE:
    case ENFILE:
      return ErrorMeaning::too_many_open_files;
    case EACCES:
    case EPERM:
      return ErrorMeaning::access_denied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorMeaning::disk_full;
    default:
      return ErrorMeaning::other;
  }
}

void write_stderr(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDERR_FILENO, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

namespace {

// The start of a small file of the system's, read without asking for memory, as a run may
// read it when little is left; empty where it cannot be read.
template <std::size_t Size>
std::string_view read_system_file(const char* path, char (&text)[Size]) {
  const int file = open(path, O_RDONLY);
  if (file < 0) return {};
  const ssize_t got = read(file, text, Size - 1);
  close(file);
  if (got <= 0) return {};
  text[got] = '\0';
  return {text, static_cast<std::size_t>(got)};
}

// The size of the system's transparent large pages.
std::size_t read_large_page_size() {
#ifdef MADV_HUGEPAGE
  char text[32];
  if (read_system_file("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size", text).empty()) {
    return 0;
  }
  const unsigned long long size = std::strtoull(text, nullptr, 10);
  return size > 0 && (size & (size - 1)) == 0 ? static_cast<std::size_t>(size) : 0;
#else
  return 0;
#endif
}

}  // namespace

#if !defined(ROTXOR_MEASURED_TUNING)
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
#endif

std::size_t large_page_size() {
  static const std::size_t size = read_large_page_size();
  return size;
}

void prefer_large_pages(void* memory, std::size_t size) {
#ifdef MADV_HUGEPAGE
  // madvise wants a page boundary; the pages the block only partly covers are left as they are.
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(memory) % page;
  const std::size_t skip = misalignment == 0 ? 0 : page - misalignment;
  if (size <= skip) return;
  madvise(static_cast<char*>(memory) + skip, (size - skip) / page * page, MADV_HUGEPAGE);
#else
  (void)memory;
  (void)size;
#endif
}

#if !defined(ROTXOR_ONE_THREAD)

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

#endif

std::uint32_t image_offset(const void* address) {
  std::uintptr_t image = 0;
#if defined(__ELF__)
  image = reinterpret_cast<std::uintptr_t>(&__ehdr_start);
#endif
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) - image);
}

}  // namespace rotxor::platform
