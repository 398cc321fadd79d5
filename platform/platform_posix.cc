#include "platform/platform.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include <climits>

// The start of this executable's image, placed by the linker.
extern "C" const char __ehdr_start;  // NOLINT(bugprone-reserved-identifier)

namespace rotxor::platform {

namespace {

std::string base_name(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The image the kernel started, so that a symbolic link to it does not change the name.
std::string executable_path(const CommandLine& command_line) {
  char buffer[PATH_MAX];
  const ssize_t size = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (size > 0 && static_cast<std::size_t>(size) < sizeof buffer) {
    return std::string(buffer, static_cast<std::size_t>(size));
  }
  if (command_line.argc > 0 && command_line.argv[0] != nullptr) {
    return command_line.argv[0];
  }
  return {};
}

}  // namespace

std::string start_process(const CommandLine& command_line) {
  // A reader that has gone and a file-size limit are failed writes, not deaths by signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  return base_name(executable_path(command_line));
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
    if (written == 0) return EIO;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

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

std::uint32_t image_offset(const void* address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) -
                                    reinterpret_cast<std::uintptr_t>(&__ehdr_start));
}

}  // namespace rotxor::platform
