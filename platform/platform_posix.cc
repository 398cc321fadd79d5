#include "platform/platform.h"
#include "platform/system.h"
#include "platform/system_file.h"

#if !ROTXOR_WINDOWS

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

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
  // The stack may be limited to a few pages and nothing may be asked of the heap yet: a
  // path too long for this, which readlink cuts short, leaves the command line's name.
  char path[512];
  const ssize_t size = readlink("/proc/self/exe", path, sizeof path);
  if (size > 0 && static_cast<size_t>(size) < sizeof path) {
    return ModuleName(base_name({path, static_cast<size_t>(size)}));
  }
  if (command_line.argc > 0 && command_line.argv[0] != nullptr) {
    return ModuleName(base_name(command_line.argv[0]));
  }
  return {};
}

std::vector<std::string> arguments(const CommandLine& command_line) {
  std::vector<std::string> words;
  for (int i = 1; i < command_line.argc; ++i) words.emplace_back(command_line.argv[i]);
  return words;
}

StreamKind stdout_kind() {
  struct stat status {};
  if (fstat(STDOUT_FILENO, &status) != 0) return StreamKind::unusable;
  return isatty(STDOUT_FILENO) ? StreamKind::terminal : StreamKind::other;
}

int write_stdout(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return write_fault_error();
    data += written;
    size -= static_cast<size_t>(written);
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

void write_stderr(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDERR_FILENO, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

namespace {

// The size of the system's transparent large pages.
size_t read_large_page_size() {
#ifdef MADV_HUGEPAGE
  char text[32];
  if (read_system_file("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size", text).empty()) {
    return 0;
  }
  const unsigned long long size = std::strtoull(text, nullptr, 10);
  return size > 0 && (size & (size - 1)) == 0 ? static_cast<size_t>(size) : 0;
#else
  return 0;
#endif
}

}  // namespace

size_t large_page_size() {
  static const size_t size = read_large_page_size();
  return size;
}

void prefer_large_pages(void* memory, size_t size) {
#ifdef MADV_HUGEPAGE
  // madvise wants a page boundary; the pages the block only partly covers are left as they are.
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t misalignment = reinterpret_cast<uintptr_t>(memory) % page;
  const size_t skip = misalignment == 0 ? 0 : page - misalignment;
  if (size <= skip) return;
  madvise(static_cast<char*>(memory) + skip, (size - skip) / page * page, MADV_HUGEPAGE);
#else
  (void)memory;
  (void)size;
#endif
}

uint32_t image_offset(const void* address) {
  uintptr_t image = 0;
#if defined(__ELF__)
  image = reinterpret_cast<uintptr_t>(&__ehdr_start);
#endif
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) - image);
}

}  // namespace rotxor::platform

#endif
