// The few things a program needs from the system it runs on: its argument words, standard
// output and its kind, standard error, its own file name, where its code is loaded, and the
// system's large pages. One implementation per system (platform_posix.cc,
// platform_windows.cc); what it tells of the processors is in host.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rotxor::platform {

enum class StreamKind {
  terminal,  // an interactive device: each line goes out as soon as it ends
  other,     // a file, a pipe or a device that is not a terminal
  unusable,  // closed, or of a kind the system cannot name
};

// The error number of a standard output that is unusable.
inline constexpr int unusable_stream_error = 105;

// What main received, untouched.
struct CommandLine {
  int argc = 0;
  char** argv = nullptr;
};

// The file name of the running executable, without its directory, held without asking for
// memory: a report may need it when none is left.
class ModuleName {
 public:
  static constexpr size_t most = 255;  // the longest file name the systems allow

  ModuleName() = default;
  explicit ModuleName(std::string_view name) : size_(name.size() < most ? name.size() : most) {
    name.copy(text_, size_);
  }
  std::string_view view() const { return {text_, size_}; }

 private:
  char text_[most] = {};
  size_t size_ = 0;
};

// Prepares the process once, before anything is written: failed writes must come back as
// error codes rather than signals, and standard output must carry bytes unchanged.
// Returns the name of the running executable; asks for no memory.
ModuleName start_process(const CommandLine& command_line);

// The words after the program's own name, as the system hands them over.
std::vector<std::string> arguments(const CommandLine& command_line);

StreamKind stdout_kind();

// Writes all bytes to standard output, continuing short writes and retrying interrupted ones.
// Returns 0, or the error code of the write that failed.
int write_stdout(const char* data, size_t size);

// Closes standard output, so that a failure that shows only then (some network file
// systems, some devices) is seen. Returns 0, or the error code of the failed close.
int close_stdout();

// What a platform error code of a failed write means, as far as a report tells it apart.
enum class ErrorMeaning { file_not_found, too_many_open_files, access_denied, disk_full, other };
ErrorMeaning error_meaning(int error_code);

// The error code of a write that failed without one of the system's own.
int write_fault_error();

// Writes to standard error; nothing is reported back.
void write_stderr(const char* data, size_t size);

// The size of the large pages that prefer_large_pages asks for, or 0 where there are none.
size_t large_page_size();

// Asks for large pages behind a large block of memory, where the system has them: random
// access to a long line then misses the address cache far less often. Only a hint.
void prefer_large_pages(void* memory, size_t size);

// The offset of a code address from the start of the loaded executable image.
uint32_t image_offset(const void* address);

}  // namespace rotxor::platform
