// Preloaded into a dynamically linked program: every write to standard output passes on
// at most ROTXOR_SHORT_WRITES bytes, as a pipe or a socket that takes part of a block does.
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static const long most = [] {
    const char* value = std::getenv("ROTXOR_SHORT_WRITES");
    return value != nullptr ? std::atol(value) : 0;
  }();
  if (fd == STDOUT_FILENO && most > 0 && size > static_cast<size_t>(most)) {
    size = static_cast<size_t>(most);
  }
  return syscall(SYS_write, fd, data, size);
}
