// Reading the small files a POSIX system describes itself in (/proc, /sys).
#pragma once

#include "platform/system.h"

#if !ROTXOR_WINDOWS

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace rotxor::platform {

// The start of a small file of the system's, read without asking for memory, as a run may
// read it when little is left; empty where it cannot be read.
template <size_t Size>
std::string_view read_system_file(const char* path, char (&text)[Size]) {
  const int file = open(path, O_RDONLY);
  if (file < 0) return {};
  size_t size = 0;
  while (size < Size - 1) {
    const ssize_t got = read(file, text + size, Size - 1 - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size += static_cast<size_t>(got);
  }
  close(file);
  text[size] = '\0';
  return {text, size};
}

}  // namespace rotxor::platform

#endif
